#include "toolkit/util/SortedFileList.h"

#include <algorithm>
#include <vector>

#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::util {

namespace io = ::tolv::base::java::io;

io::FileArrayPtr listFilesByName(const io::FilePtr& directory) {
    const io::FileArrayPtr listed = directory.isNull() ? io::FileArrayPtr() : directory->listFiles();
    if (listed.isNull()) return io::FileArrayPtr(new io::FileArray(0));
    std::vector<io::FilePtr> entries;
    for (std::int32_t i = 0; i < listed->length; ++i) entries.push_back((*listed)[i]);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const io::FilePtr& a, const io::FilePtr& b) { return a->getName()->compareTo(b->getName()) < 0; });
    const io::FileArrayPtr out(new io::FileArray(listed->length));
    for (std::int32_t i = 0; i < listed->length; ++i) (*out)[i] = entries[static_cast<std::size_t>(i)];
    return out;
}

}  // namespace com::kest::map::tarnel::util
