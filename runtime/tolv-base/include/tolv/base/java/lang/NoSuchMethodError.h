#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/IncompatibleClassChangeError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(NoSuchMethodError, IncompatibleClassChangeError, "tolv.base.java.lang.NoSuchMethodError", Default, Plain);

}  // namespace tolv::base::java::lang
