#include "FileOpening.h"

#include <cstring>

#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io::detail {

const char* withoutFilePrefixes(const char* name) {
    if (std::strncmp(name, "file://", 7) == 0) name += 7;
    if (std::strncmp(name, "file:", 5) == 0) name += 5;
    return name;
}

const char* utf8Of(const lang::StringPtr& name) { return name.isNull() ? nullptr : name->toUTF8(); }

}  // namespace tolv::base::java::io::detail
