#pragma once
// A spatial index whose leaf entries carry int values: window and nearest-first queries.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/geo/rtree/SpatialEnumerationInt.h"
#include "toolkit/geo/rtree/VicinityEnumerationInt.h"
#include "toolkit/geo/rtree/VicinityMeasureRect.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(SpatialIndexInt);
class SpatialIndexInt : public java::lang::InterfaceExtends<SpatialIndexInt> {
    TOLV_INTERFACE(SpatialIndexInt, "com.kest.map.tarnel.geo.rtree.SpatialIndexInt")
public:
    // Adds an entry, where the index can be changed.
    virtual void insert(const RectanglePtr& rectangle, std::int32_t value);
    virtual VicinityEnumerationIntPtr getVicinityEnumeration(const VicinityMeasureRectPtr& measure);
    // Rectangles as x1, y1, x2, y2 each; null for every entry. Entries smaller than the minimum
    // size in both directions are left out.
    virtual SpatialEnumerationIntPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles, std::int32_t minWidth,
                                                           std::int32_t minHeight);
    virtual SpatialEnumerationIntPtr getSpatialEnumeration(const java::lang::IntArrayPtr& rectangles);
    virtual SpatialEnumerationIntPtr getSpatialEnumeration();
};

}  // namespace com::kest::map::tarnel::geo::rtree
