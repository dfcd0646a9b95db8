#include "tolv/base/java/lang/LinkageError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(LinkageError)

}  // namespace tolv::base::java::lang
