#include "tolv/base/java/lang/ArithmeticException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(ArithmeticException)

}  // namespace tolv::base::java::lang
