#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/RuntimeException.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(IllegalArgumentException, RuntimeException, "tolv.base.java.lang.IllegalArgumentException", Default, Message);

}  // namespace tolv::base::java::lang
