#pragma once
// A spatial index whose leaf entries point to blocks of bytes: window and nearest-first queries over the blocks.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/geo/rtree/SpatialEnumerationDataBuffer.h"
#include "toolkit/geo/rtree/VicinityEnumerationDataBuffer.h"
#include "toolkit/geo/rtree/VicinityMeasureRect.h"
#include "toolkit/util/DataBuffer.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(SpatialIndexDataBuffer);
class SpatialIndexDataBuffer : public java::lang::InterfaceExtends<SpatialIndexDataBuffer> {
    TOLV_INTERFACE(SpatialIndexDataBuffer, "com.kest.map.tarnel.geo.rtree.SpatialIndexDataBuffer")
public:
    // Adds an entry, where the index can be changed.
    virtual void insert(const RectanglePtr& rectangle, const ::com::kest::map::tarnel::util::DataBufferPtr& block);
    virtual VicinityEnumerationDataBufferPtr getVicinityEnumeration(const VicinityMeasureRectPtr& measure);
    // As the int index's queries, over the blocks.
    virtual SpatialEnumerationDataBufferPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles,
                                                                  std::int32_t minWidth, std::int32_t minHeight);
    virtual SpatialEnumerationDataBufferPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles);
    virtual SpatialEnumerationDataBufferPtr getSpatialEnumeration();
};

}  // namespace com::kest::map::tarnel::geo::rtree
