#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/LinkageError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(UnsatisfiedLinkError, LinkageError, "tolv.base.java.lang.UnsatisfiedLinkError", Default, Message);

}  // namespace tolv::base::java::lang
