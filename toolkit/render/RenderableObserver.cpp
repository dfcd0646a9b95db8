#include "toolkit/render/RenderableObserver.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::render {

bool RenderableObserver::isAbortRequested() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(RenderableObserver)

}  // namespace com::kest::map::tarnel::render
