#include "tolv/base/java/lang/StringIndexOutOfBoundsException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(StringIndexOutOfBoundsException)

}  // namespace tolv::base::java::lang
