#include "toolkit/geo/rtree/VicinityMeasureRect.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::geo::rtree {

double VicinityMeasureRect::distance(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(VicinityMeasureRect)

}  // namespace com::kest::map::tarnel::geo::rtree
