#include "toolkit/geo/rtree/SpatialEnumerationInt.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::geo::rtree {

std::int32_t SpatialEnumerationInt::next(const RectanglePtr&) { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(SpatialEnumerationInt)

}  // namespace com::kest::map::tarnel::geo::rtree
