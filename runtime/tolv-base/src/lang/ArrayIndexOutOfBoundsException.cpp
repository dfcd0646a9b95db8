#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(ArrayIndexOutOfBoundsException)

}  // namespace tolv::base::java::lang
