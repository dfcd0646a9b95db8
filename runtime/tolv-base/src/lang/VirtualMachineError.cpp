#include "tolv/base/java/lang/VirtualMachineError.h"

namespace tolv::base::java::lang {

TOLV_EXCEPTION_SOURCE(VirtualMachineError)

}  // namespace tolv::base::java::lang
