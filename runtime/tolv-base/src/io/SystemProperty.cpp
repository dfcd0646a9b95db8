#include "SystemProperty.h"

#include "tolv/base/java/lang/System.h"

namespace tolv::base::java::io::detail {

lang::StringPtr systemProperty(const char* key) {
    if (key == nullptr) return lang::StringPtr();
    return lang::System::getProperty(key);
}

}  // namespace tolv::base::java::io::detail
