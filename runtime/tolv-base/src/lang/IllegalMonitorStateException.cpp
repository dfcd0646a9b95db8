#include "tolv/base/java/lang/IllegalMonitorStateException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(IllegalMonitorStateException)

}  // namespace tolv::base::java::lang
