#include "tolv/base/java/lang/ClassNotFoundException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(ClassNotFoundException)

}  // namespace tolv::base::java::lang
