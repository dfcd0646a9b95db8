#include "tolv/base/java/lang/RuntimeException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(RuntimeException)

}  // namespace tolv::base::java::lang
