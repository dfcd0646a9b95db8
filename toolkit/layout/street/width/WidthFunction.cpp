#include "toolkit/layout/street/width/WidthFunction.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::layout::street::width {

double WidthFunction::getWidth(double) {
    java::lang::throwNotImplemented();
    return 0.0;
}

TOLV_REGISTER_CLASS_AT_LOAD(WidthFunction)

}  // namespace com::kest::map::tarnel::layout::street::width
