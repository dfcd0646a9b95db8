#pragma once
// The text reference type, for headers that need no more of String than its reference.
#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(String, ::tolv::base::java::lang::ObjectPtr);

}  // namespace tolv::base::java::lang
