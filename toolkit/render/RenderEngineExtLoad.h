#pragma once
// Engines that follow the loading of the map's features.
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

// An optional engine capability: callers test for it before they use it. Implementing classes
// provide every operation; this interface's bodies throw "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(RenderEngineExtLoad);
class RenderEngineExtLoad : public java::lang::InterfaceExtends<RenderEngineExtLoad> {
    TOLV_INTERFACE(RenderEngineExtLoad, "com.kest.map.tarnel.render.RenderEngineExtLoad")
public:
    virtual void loadCompleted(const layout::street::transform::DrawPointTransformationPtr& view);
    virtual void startLoading(const layout::street::transform::DrawPointTransformationPtr& view);
    virtual void abortLoading();
};

}  // namespace com::kest::map::tarnel::render
