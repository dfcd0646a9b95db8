#include "tolv/base/java/lang/IncompatibleClassChangeError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(IncompatibleClassChangeError)

}  // namespace tolv::base::java::lang
