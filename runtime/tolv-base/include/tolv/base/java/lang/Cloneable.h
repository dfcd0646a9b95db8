#pragma once
// Marker interface of the classes whose clone is meant to be used.
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_INTERFACE_PTR(Cloneable);
class Cloneable : public InterfaceExtends<Cloneable> {
    TOLV_INTERFACE(Cloneable, "tolv.base.java.lang.Cloneable")
};

}  // namespace tolv::base::java::lang
