#include "tolv/base/java/lang/Runnable.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::lang {

void Runnable::run() { throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(Runnable)

}  // namespace tolv::base::java::lang
