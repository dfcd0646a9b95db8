#include "tolv/base/java/lang/IllegalArgumentException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(IllegalArgumentException)

}  // namespace tolv::base::java::lang
