#pragma once
// The measure of a closed rectangle of an index's space, for nearest-first queries. It must never give a rectangle more than any rectangle inside it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(VicinityMeasureRect);
class VicinityMeasureRect : public java::lang::InterfaceExtends<VicinityMeasureRect> {
    TOLV_INTERFACE(VicinityMeasureRect, "com.kest.map.tarnel.geo.rtree.VicinityMeasureRect")
public:
    virtual double distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
};

}  // namespace com::kest::map::tarnel::geo::rtree
