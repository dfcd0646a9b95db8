#include "FileOpening.h"

#include <sys/stat.h>

#include <cstring>

#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io::detail {

const char* withoutFilePrefixes(const char* name) {
    if (std::strncmp(name, "file://", 7) == 0) name += 7;
    if (std::strncmp(name, "file:", 5) == 0) name += 5;
    return name;
}

std::FILE* refusingDirectory(std::FILE* f) {
    if (f == nullptr) return nullptr;
    struct ::stat st {};
    if (::fstat(::fileno(f), &st) == 0 && !S_ISDIR(st.st_mode)) return f;
    std::fclose(f);
    return nullptr;
}

void openOrNotFound(FileDescriptorPtr& fd, const lang::StringPtr& name,
                    const std::function<void(const lang::StringPtr&)>& open) {
    fd = new FileDescriptor();
    try {
        open(name);
    } catch (const IOExceptionPtr&) {
        fd = FileDescriptorPtr();
        throw FileNotFoundExceptionPtr(new FileNotFoundException(name));
    }
}

}  // namespace tolv::base::java::io::detail
