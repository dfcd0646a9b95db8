#include "sdf/input/RelativeName.h"

#include <cstdint>
#include <string_view>

#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::input {

bool staysBelowRoot(const java::lang::StringPtr& name) {
    if (name.isNull()) return false;
    const std::u16string_view units = name->units();
    // '\' too: the runtime's path normalisation turns it into '/'.
    std::int64_t depth = 0;
    std::size_t start = 0;
    while (start <= units.size()) {
        std::size_t end = units.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos) end = units.size();
        const std::u16string_view part = units.substr(start, end - start);
        if (part == u"..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != u".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace com::kest::sdf::input
