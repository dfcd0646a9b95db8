#pragma once
// Told when a renderable wants to be painted again.
//
// Events arrive on the thread that asked for the paint and under that thread's locks: loaders
// ask from the feature database's worker thread, some while they hold the database monitor. So
// an implementation takes no lock that comes before the database monitor in the toolkit's lock
// order (never the street map renderable's monitor) and never waits for the painting thread; it
// hands the repaint over instead.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RenderableEvent, java::lang::ObjectPtr);

// Implementing classes provide the operation; this interface's body throws "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(RenderableListener);
class RenderableListener : public java::lang::InterfaceExtends<RenderableListener> {
    TOLV_INTERFACE(RenderableListener, "com.kest.map.tarnel.render.RenderableListener")
public:
    virtual void renderableChanged(const RenderableEventPtr& event);
};

}  // namespace com::kest::map::tarnel::render
