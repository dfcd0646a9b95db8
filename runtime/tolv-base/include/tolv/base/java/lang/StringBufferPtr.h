#pragma once
// The reference type of StringBuffer, for headers that need only the name.
#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang {
TOLV_DECLARE_PTR(StringBuffer, ObjectPtr);
}  // namespace tolv::base::java::lang
