#include "tolv/base/java/lang/NullPointerException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(NullPointerException)

void detail::throwNullPointer() { throw NullPointerExceptionPtr(new NullPointerException()); }

}  // namespace tolv::base::java::lang
