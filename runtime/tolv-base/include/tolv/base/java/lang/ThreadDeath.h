#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Error.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(ThreadDeath, Error, "tolv.base.java.lang.ThreadDeath", Default, Plain);

}  // namespace tolv::base::java::lang
