#include "toolkit/render/OfflineRenderImage.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::render {

RenderEnginePtr OfflineRenderImage::getRenderEngine() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(OfflineRenderImage)

}  // namespace com::kest::map::tarnel::render
