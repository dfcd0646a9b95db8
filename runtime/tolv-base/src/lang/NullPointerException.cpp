#include "tolv/base/java/lang/NullPointerException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(NullPointerException)

}  // namespace tolv::base::java::lang
