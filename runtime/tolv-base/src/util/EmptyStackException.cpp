#include "tolv/base/java/util/EmptyStackException.h"

namespace tolv::base::java::util {

TOLV_EXCEPTION_SOURCE(EmptyStackException)

}  // namespace tolv::base::java::util
