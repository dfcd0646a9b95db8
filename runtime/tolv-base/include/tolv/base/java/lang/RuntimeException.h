#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Exception.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(RuntimeException, Exception, "tolv.base.java.lang.RuntimeException", Default, Message);

}  // namespace tolv::base::java::lang
