#include "tolv/base/java/lang/Error.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(Error)

}  // namespace tolv::base::java::lang
