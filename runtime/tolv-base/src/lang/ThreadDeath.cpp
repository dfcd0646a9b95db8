#include "tolv/base/java/lang/ThreadDeath.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(ThreadDeath)

}  // namespace tolv::base::java::lang
