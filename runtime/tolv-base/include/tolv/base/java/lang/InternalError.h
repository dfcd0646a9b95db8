#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/VirtualMachineError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(InternalError, VirtualMachineError, "tolv.base.java.lang.InternalError", Default, Message);

}  // namespace tolv::base::java::lang
