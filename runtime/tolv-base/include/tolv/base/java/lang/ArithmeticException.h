#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/RuntimeException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(ArithmeticException, RuntimeException, "tolv.base.java.lang.ArithmeticException", Default, Message);

}  // namespace tolv::base::java::lang
