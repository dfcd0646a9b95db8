#include "tolv/base/java/lang/SecurityException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(SecurityException)

}  // namespace tolv::base::java::lang
