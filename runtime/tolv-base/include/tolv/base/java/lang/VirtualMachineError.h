#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/Error.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(VirtualMachineError, Error, "tolv.base.java.lang.VirtualMachineError", None, Message);

}  // namespace tolv::base::java::lang
