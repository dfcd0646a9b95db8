#pragma once
// Tells which objects pass, for example which entries a keyed table keeps.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(ObjectFilter);
class ObjectFilter : public java::lang::InterfaceExtends<ObjectFilter> {
    TOLV_INTERFACE(ObjectFilter, "com.kest.map.tarnel.util.ObjectFilter")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual bool accept(const java::lang::ObjectPtr& o);
};

}  // namespace com::kest::map::tarnel::util
