#include "toolkit/render/RenderImage.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;

std::int32_t RenderImage::getWidth() { lang::throwNotImplemented(); }
std::int32_t RenderImage::getHeight() { lang::throwNotImplemented(); }
void RenderImage::beginUse(const util::ResourcesLoadedListenerPtr&) { lang::throwNotImplemented(); }
void RenderImage::endUse() { lang::throwNotImplemented(); }
bool RenderImage::isAvailable() { lang::throwNotImplemented(); }
RenderImagePtr RenderImage::getScaledInstance(std::int32_t, std::int32_t) { lang::throwNotImplemented(); }
lang::IntArrayPtr RenderImage::getPixels() { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(RenderImage)

}  // namespace com::kest::map::tarnel::render
