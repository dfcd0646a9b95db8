#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/RuntimeException.h"

namespace tolv::base::java::util {

TOLV_EXCEPTION(EmptyStackException, lang::RuntimeException, "tolv.base.java.util.EmptyStackException", Default, Plain);

}  // namespace tolv::base::java::util
