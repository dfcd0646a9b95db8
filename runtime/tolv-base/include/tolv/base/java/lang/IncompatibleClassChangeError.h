#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/LinkageError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(IncompatibleClassChangeError, LinkageError, "tolv.base.java.lang.IncompatibleClassChangeError", Default, Plain);

}  // namespace tolv::base::java::lang
