#include "tolv/base/java/lang/CloneNotSupportedException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(CloneNotSupportedException)

}  // namespace tolv::base::java::lang
