#pragma once
// Engines that want to know the map renderable they paint.
#include "toolkit/render/Renderable.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

// An optional engine capability: callers test for it before they use it. Implementing classes
// provide every operation; this interface's bodies throw "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(RenderEngineExtMapRenderable);
class RenderEngineExtMapRenderable : public java::lang::InterfaceExtends<RenderEngineExtMapRenderable> {
    TOLV_INTERFACE(RenderEngineExtMapRenderable, "com.kest.map.tarnel.render.RenderEngineExtMapRenderable")
public:
    // The street map renderable at the start of each map paint, with itself.
    virtual void setMapRenderable(const RenderablePtr& renderable);
};

}  // namespace com::kest::map::tarnel::render
