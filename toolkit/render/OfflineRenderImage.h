#pragma once
// An image with an engine of its own that draws into it, made by an engine's createOfflineImage.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/render/RenderImage.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

class OfflineRenderImage : public java::lang::InterfaceExtends<OfflineRenderImage, RenderImage> {
    TOLV_INTERFACE(OfflineRenderImage, "com.kest.map.tarnel.render.OfflineRenderImage")
public:
    // Its bounds are the image's size, its other state that of a new engine.
    virtual RenderEnginePtr getRenderEngine();
};

}  // namespace com::kest::map::tarnel::render
