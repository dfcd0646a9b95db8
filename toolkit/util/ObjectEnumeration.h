#pragma once
// The toolkit's one-operation enumeration: a walk ends at the first null.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(ObjectEnumeration);
class ObjectEnumeration : public java::lang::InterfaceExtends<ObjectEnumeration> {
    TOLV_INTERFACE(ObjectEnumeration, "com.kest.map.tarnel.util.ObjectEnumeration")
public:
    // The next object, or null at the end and on every later call. Implementing classes provide
    // it; this one throws "NOT IMPLEMENTED".
    virtual java::lang::ObjectPtr nextElement();
};

}  // namespace com::kest::map::tarnel::util
