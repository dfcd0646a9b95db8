#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/RuntimeException.h"

namespace tolv::base::java::util {

TOLV_EXCEPTION(NoSuchElementException, lang::RuntimeException, "tolv.base.java.util.NoSuchElementException", Default, Message);

}  // namespace tolv::base::java::util
