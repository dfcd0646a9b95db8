#include "tolv/base/java/lang/NumberFormatException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(NumberFormatException)

}  // namespace tolv::base::java::lang
