#include "toolkit/geo/OffsetDouble.h"

#include "tolv/base/java/lang/Double.h"

namespace com::kest::map::tarnel::geo {

namespace lang = java::lang;

OffsetDouble::~OffsetDouble() = default;

lang::StringPtr OffsetDouble::toString() {
    return "dx:" + lang::Double::toString(dx) + " dy:" + lang::Double::toString(dy);
}

TOLV_REGISTER_CLASS_AT_LOAD(OffsetDouble)

}  // namespace com::kest::map::tarnel::geo
