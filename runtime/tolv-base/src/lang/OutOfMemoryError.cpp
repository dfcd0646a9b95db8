#include "tolv/base/java/lang/OutOfMemoryError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(OutOfMemoryError)

}  // namespace tolv::base::java::lang
