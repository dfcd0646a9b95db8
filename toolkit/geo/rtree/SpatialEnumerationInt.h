#pragma once
// The leaf entries of a window query, one at a time; implementations provide next.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/Rectangle.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(SpatialEnumerationInt);
class SpatialEnumerationInt : public java::lang::InterfaceExtends<SpatialEnumerationInt> {
    TOLV_INTERFACE(SpatialEnumerationInt, "com.kest.map.tarnel.geo.rtree.SpatialEnumerationInt")
public:
    static constexpr std::int32_t END = -2147483647 - 1;

    // The next entry's value, its rectangle into out when given; END when none is left.
    virtual std::int32_t next(const RectanglePtr& out);
};

}  // namespace com::kest::map::tarnel::geo::rtree
