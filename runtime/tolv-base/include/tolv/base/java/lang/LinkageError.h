#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Error.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(LinkageError, Error, "tolv.base.java.lang.LinkageError", Default, Message);

}  // namespace tolv::base::java::lang
