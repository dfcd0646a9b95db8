#include "tolv/base/java/util/NoSuchElementException.h"

namespace tolv::base::java::util {

TOLV_EXCEPTION_SOURCE(NoSuchElementException)

}  // namespace tolv::base::java::util
