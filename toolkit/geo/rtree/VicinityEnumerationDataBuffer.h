#pragma once
// The data blocks of an index in order of a measure, smallest first; implementations provide next.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(VicinityEnumerationDataBuffer);
class VicinityEnumerationDataBuffer : public java::lang::InterfaceExtends<VicinityEnumerationDataBuffer> {
    TOLV_INTERFACE(VicinityEnumerationDataBuffer, "com.kest.map.tarnel.geo.rtree.VicinityEnumerationDataBuffer")
public:
    // Loads the next entry's block into buffer and answers its file offset, its rectangle and
    // measure into out and distance when given; -1 when none is left.
    virtual std::int64_t next(const ::com::kest::map::tarnel::util::DataBufferPtr& buffer, const RectanglePtr& out,
                              const ::com::kest::map::tarnel::util::holder::DoubleHolderPtr& distance);
};

}  // namespace com::kest::map::tarnel::geo::rtree
