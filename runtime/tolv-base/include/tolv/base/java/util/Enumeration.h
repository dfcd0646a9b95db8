#pragma once
// The interface through which collections hand out their elements one at a time.
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::util {

TOLV_DECLARE_INTERFACE_PTR(Enumeration);
class Enumeration : public lang::InterfaceExtends<Enumeration> {
    TOLV_INTERFACE(Enumeration, "tolv.base.java.util.Enumeration")
public:
    // Every implementing class provides its own; these throw "NOT IMPLEMENTED".
    virtual bool hasMoreElements();
    virtual lang::ObjectPtr nextElement();
};

}  // namespace tolv::base::java::util
