#include "toolkit/geo/PointText.h"

#include "tolv/base/java/lang/Double.h"

namespace com::kest::map::tarnel::geo {

namespace lang = ::tolv::base::java::lang;

void appendPointText(const lang::StringBufferPtr& text, double x, double y) {
    text->append('(')->append(lang::Double::toString(x))->append(',')->append(lang::Double::toString(y))->append(')');
}

}  // namespace com::kest::map::tarnel::geo
