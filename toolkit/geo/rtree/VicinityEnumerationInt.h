#pragma once
// The leaf entries of an index in order of a measure, smallest first; implementations provide next.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace com::kest::map::tarnel::geo::rtree {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(VicinityEnumerationInt);
class VicinityEnumerationInt : public java::lang::InterfaceExtends<VicinityEnumerationInt> {
    TOLV_INTERFACE(VicinityEnumerationInt, "com.kest.map.tarnel.geo.rtree.VicinityEnumerationInt")
public:
    // The next entry's value, its rectangle and measure into out and distance when given;
    // SpatialEnumerationInt::END when none is left.
    virtual std::int32_t next(const RectanglePtr& out, const ::com::kest::map::tarnel::util::holder::DoubleHolderPtr& distance);
};

}  // namespace com::kest::map::tarnel::geo::rtree
