#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::lang {

void throwNotImplemented() {
    // Not const: a thrown const char* would escape a catch (char*).
    static char text[] = "NOT IMPLEMENTED";
    throw static_cast<char*>(text);
}

}  // namespace tolv::base::java::lang
