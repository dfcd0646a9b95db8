#include "toolkit/geo/rtree/SpatialIndexDataBuffer.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::geo::rtree {

void SpatialIndexDataBuffer::insert(const RectanglePtr&, const ::com::kest::map::tarnel::util::DataBufferPtr&) {
    java::lang::throwNotImplemented();
}

VicinityEnumerationDataBufferPtr SpatialIndexDataBuffer::getVicinityEnumeration(const VicinityMeasureRectPtr&) {
    java::lang::throwNotImplemented();
}

SpatialEnumerationDataBufferPtr SpatialIndexDataBuffer::getSpatialEnumeration(const java::lang::IntArrayPtr&, std::int32_t,
                                                                              std::int32_t) {
    java::lang::throwNotImplemented();
}

SpatialEnumerationDataBufferPtr SpatialIndexDataBuffer::getSpatialEnumeration(const java::lang::IntArrayPtr&) {
    java::lang::throwNotImplemented();
}

SpatialEnumerationDataBufferPtr SpatialIndexDataBuffer::getSpatialEnumeration() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(SpatialIndexDataBuffer)

}  // namespace com::kest::map::tarnel::geo::rtree
