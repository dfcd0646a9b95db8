#include "toolkit/render/RenderEngineExtMapRenderable.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::render {

void RenderEngineExtMapRenderable::setMapRenderable(const RenderablePtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(RenderEngineExtMapRenderable)

}  // namespace com::kest::map::tarnel::render
