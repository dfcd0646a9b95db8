#include "tolv/base/java/lang/IndexOutOfBoundsException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(IndexOutOfBoundsException)

}  // namespace tolv::base::java::lang
