#pragma once
// The class-object reference type, for headers that need no more of Class than its reference.
#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(Class, ::tolv::base::java::lang::ObjectPtr);

}  // namespace tolv::base::java::lang
