#include "toolkit/render/RenderEngineExt3D.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::render {

void RenderEngineExt3D::beginBillboard(double, double, double, double) { java::lang::throwNotImplemented(); }
void RenderEngineExt3D::endBillboard() { java::lang::throwNotImplemented(); }
void RenderEngineExt3D::setZLevel(double) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(RenderEngineExt3D)

}  // namespace com::kest::map::tarnel::render
