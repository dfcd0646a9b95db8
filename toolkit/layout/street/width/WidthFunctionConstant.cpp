#include "toolkit/layout/street/width/WidthFunctionConstant.h"

namespace com::kest::map::tarnel::layout::street::width {

WidthFunctionConstant::~WidthFunctionConstant() = default;

double WidthFunctionConstant::getWidth(double) { return width; }

TOLV_REGISTER_CLASS_AT_LOAD(WidthFunctionConstant)

}  // namespace com::kest::map::tarnel::layout::street::width
