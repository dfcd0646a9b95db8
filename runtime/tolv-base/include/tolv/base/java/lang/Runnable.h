#pragma once
// The interface of everything a thread can run.
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_INTERFACE_PTR(Runnable);
class Runnable : public InterfaceExtends<Runnable> {
    TOLV_INTERFACE(Runnable, "tolv.base.java.lang.Runnable")
public:
    // Every implementing class provides its own; this one throws "NOT IMPLEMENTED".
    virtual void run();
};

}  // namespace tolv::base::java::lang
