#include "runtime/platform/WorkingDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "runtime/platform/PlatformError.h"

namespace com::kest::platform {

namespace {
constexpr std::int32_t kNoMemory = 12;
}  // namespace

char* getcwd(char* buffer, std::size_t size) {
    char* target = buffer;
    if (target == nullptr) {
        target = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
        if (target == nullptr) {
            setLastPlatformError(kNoMemory);
            return nullptr;
        }
    }
    if (::getcwd(target, size) == nullptr) {
        setLastPlatformError(errno);
        if (buffer == nullptr) std::free(target);
        return nullptr;
    }
    return target;
}

com::kest::base::KString getCurrentDirectory() {
    com::kest::base::KString text(256, '\0');
    for (;;) {
        if (::getcwd(text.data(), text.size()) != nullptr) {
            text.resize(std::char_traits<char>::length(text.c_str()));
            return text;
        }
        if (errno != ERANGE || text.size() > (std::size_t{1} << 30)) return {};
        text.resize(text.size() * 2);
    }
}

}  // namespace com::kest::platform
