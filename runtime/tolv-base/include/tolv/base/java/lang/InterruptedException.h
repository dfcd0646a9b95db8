#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Exception.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(InterruptedException, Exception, "tolv.base.java.lang.InterruptedException", Default, Plain);

}  // namespace tolv::base::java::lang
