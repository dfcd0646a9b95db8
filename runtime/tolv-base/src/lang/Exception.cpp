#include "tolv/base/java/lang/Exception.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(Exception)

}  // namespace tolv::base::java::lang
