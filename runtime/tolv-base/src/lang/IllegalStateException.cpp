#include "tolv/base/java/lang/IllegalStateException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(IllegalStateException)

}  // namespace tolv::base::java::lang
