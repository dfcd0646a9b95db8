#include "SystemProperty.h"

#include <cstring>

#include "runtime/platform/WorkingDirectory.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io::detail {

lang::StringPtr systemProperty(const char* key) {
    if (key == nullptr) return lang::StringPtr();
    if (std::strcmp(key, "file.separator") == 0) return lang::String::fromUTF8("/");
    if (std::strcmp(key, "line.separator") == 0) return lang::String::fromUTF8("\n");
    if (std::strcmp(key, "user.dir") == 0) {
        return lang::String::fromUTF8(com::kest::platform::getCurrentDirectory().c_str());
    }
    return lang::StringPtr();
}

}  // namespace tolv::base::java::io::detail
