#include "tolv/base/java/lang/InterruptedException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(InterruptedException)

}  // namespace tolv::base::java::lang
