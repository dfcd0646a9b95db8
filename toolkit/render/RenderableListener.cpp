#include "toolkit/render/RenderableListener.h"

#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/render/RenderableEvent.h"

namespace com::kest::map::tarnel::render {

void RenderableListener::renderableChanged(const RenderableEventPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(RenderableListener)

}  // namespace com::kest::map::tarnel::render
