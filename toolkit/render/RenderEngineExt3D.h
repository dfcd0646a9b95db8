#pragma once
// Engines with a three-dimensional view: billboards and z levels.
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

// An optional engine capability: callers test for it before they use it. Implementing classes
// provide every operation; this interface's bodies throw "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(RenderEngineExt3D);
class RenderEngineExt3D : public java::lang::InterfaceExtends<RenderEngineExt3D> {
    TOLV_INTERFACE(RenderEngineExt3D, "com.kest.map.tarnel.render.RenderEngineExt3D")
public:
    // A sign is drawn relative to the box's top left corner between these two calls.
    virtual void beginBillboard(double x, double y, double width, double height);
    virtual void endBillboard();
    virtual void setZLevel(double z);
};

}  // namespace com::kest::map::tarnel::render
