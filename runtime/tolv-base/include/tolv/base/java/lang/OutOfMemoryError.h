#pragma once
#include "tolv/base/java/lang/ExceptionFamily.h"
#include "tolv/base/java/lang/VirtualMachineError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION(OutOfMemoryError, VirtualMachineError, "tolv.base.java.lang.OutOfMemoryError", Default, Plain);

}  // namespace tolv::base::java::lang
