#include "tolv/base/java/lang/InternalError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(InternalError)

}  // namespace tolv::base::java::lang
