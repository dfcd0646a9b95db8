#include "tolv/base/java/lang/NoSuchMethodError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(NoSuchMethodError)

}  // namespace tolv::base::java::lang
