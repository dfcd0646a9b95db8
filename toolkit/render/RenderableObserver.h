#pragma once
// Asked whether a paint in progress should stop.
//
// The renderable asks while it holds its own lock object, possibly from a thread other than the
// painting one: an implementation takes no lock and never waits for another thread.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

// Implementing classes provide the operation; this interface's body throws "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(RenderableObserver);
class RenderableObserver : public java::lang::InterfaceExtends<RenderableObserver> {
    TOLV_INTERFACE(RenderableObserver, "com.kest.map.tarnel.render.RenderableObserver")
public:
    virtual bool isAbortRequested();
};

}  // namespace com::kest::map::tarnel::render
