#include "tolv/base/java/lang/IllegalThreadStateException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(IllegalThreadStateException)

}  // namespace tolv::base::java::lang
