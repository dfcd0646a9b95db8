#pragma once
// The data blocks of a window query, one at a time; implementations provide next.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/util/DataBuffer.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(SpatialEnumerationDataBuffer);
class SpatialEnumerationDataBuffer : public java::lang::InterfaceExtends<SpatialEnumerationDataBuffer> {
    TOLV_INTERFACE(SpatialEnumerationDataBuffer, "com.kest.map.tarnel.geo.rtree.SpatialEnumerationDataBuffer")
public:
    // Loads the next entry's block into buffer and answers its file offset, its rectangle into
    // out when given; -1 when none is left.
    virtual std::int64_t next(const ::com::kest::map::tarnel::util::DataBufferPtr& buffer, const RectanglePtr& out);
};

}  // namespace com::kest::map::tarnel::geo::rtree
