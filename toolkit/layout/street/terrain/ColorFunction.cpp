#include "toolkit/layout/street/terrain/ColorFunction.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::layout::street::terrain {

void ColorFunction::getColor(float, const render::RenderColorPtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(ColorFunction)

}  // namespace com::kest::map::tarnel::layout::street::terrain
