#include "toolkit/render/RenderEngineExtLoad.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::render {

void RenderEngineExtLoad::loadCompleted(const layout::street::transform::DrawPointTransformationPtr&) {
    java::lang::throwNotImplemented();
}
void RenderEngineExtLoad::startLoading(const layout::street::transform::DrawPointTransformationPtr&) {
    java::lang::throwNotImplemented();
}
void RenderEngineExtLoad::abortLoading() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(RenderEngineExtLoad)

}  // namespace com::kest::map::tarnel::render
