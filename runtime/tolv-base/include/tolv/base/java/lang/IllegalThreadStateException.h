#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(IllegalThreadStateException, IllegalArgumentException, "tolv.base.java.lang.IllegalThreadStateException", Default, Message);

}  // namespace tolv::base::java::lang
