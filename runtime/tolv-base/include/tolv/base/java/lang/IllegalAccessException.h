#pragma once
// Only the reference type: handlers name it, nothing makes or throws such an object.
#include "tolv/base/java/lang/Exception.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(IllegalAccessException, ExceptionPtr);

}  // namespace tolv::base::java::lang
