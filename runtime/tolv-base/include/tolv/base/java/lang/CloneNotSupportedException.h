#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Exception.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(CloneNotSupportedException, Exception, "tolv.base.java.lang.CloneNotSupportedException", Default, Plain);

}  // namespace tolv::base::java::lang
