#include "toolkit/geo/rtree/SpatialIndexInt.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::geo::rtree {

void SpatialIndexInt::insert(const RectanglePtr&, std::int32_t) { java::lang::throwNotImplemented(); }

VicinityEnumerationIntPtr SpatialIndexInt::getVicinityEnumeration(const VicinityMeasureRectPtr&) {
    java::lang::throwNotImplemented();
}

SpatialEnumerationIntPtr SpatialIndexInt::getSpatialEnumeration(const java::lang::IntArrayPtr&, std::int32_t, std::int32_t) {
    java::lang::throwNotImplemented();
}

SpatialEnumerationIntPtr SpatialIndexInt::getSpatialEnumeration(const java::lang::IntArrayPtr&) {
    java::lang::throwNotImplemented();
}

SpatialEnumerationIntPtr SpatialIndexInt::getSpatialEnumeration() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(SpatialIndexInt)

}  // namespace com::kest::map::tarnel::geo::rtree
