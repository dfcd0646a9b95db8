#pragma once
// Marker interface of the classes whose objects may be written out and read back.
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::io {

TOLV_DECLARE_INTERFACE_PTR(Serializable);
class Serializable : public lang::InterfaceExtends<Serializable> {
    TOLV_INTERFACE(Serializable, "tolv.base.java.io.Serializable")
};

}  // namespace tolv::base::java::io
