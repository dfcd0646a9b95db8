#include "toolkit/geo/rtree/SpatialEnumerationDataBuffer.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::geo::rtree {

std::int64_t SpatialEnumerationDataBuffer::next(const ::com::kest::map::tarnel::util::DataBufferPtr&, const RectanglePtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(SpatialEnumerationDataBuffer)

}  // namespace com::kest::map::tarnel::geo::rtree
