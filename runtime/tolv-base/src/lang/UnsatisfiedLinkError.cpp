#include "tolv/base/java/lang/UnsatisfiedLinkError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(UnsatisfiedLinkError)

}  // namespace tolv::base::java::lang
