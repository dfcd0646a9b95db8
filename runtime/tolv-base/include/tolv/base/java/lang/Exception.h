#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Throwable.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(Exception, Throwable, "tolv.base.java.lang.Exception", Default, Message);

}  // namespace tolv::base::java::lang
