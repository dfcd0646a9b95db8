#pragma once
// One part of a multi-part shape of a map file, with the identifier of the shape it belongs to;
// the loader gathers the parts of one feature by it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/shape/DoubleGeometryMergeShape.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(ShapePart, ::com::kest::map::tarnel::geo::shape::DoubleGeometryMergeShapePtr);
class ShapePart
    : public java::lang::Extends<ShapePart, ::com::kest::map::tarnel::geo::shape::DoubleGeometryMergeShape> {
    TOLV_CLASS(ShapePart, "com.kest.map.tarnel.feature.smd.ShapePart", Default)
public:
    ShapePart() = default;
    // Shares the point arrays, as the merge shape's copy does.
    ShapePart(const ShapePart&) = default;
    ~ShapePart() override;

    std::int32_t partId = -1;
};

}  // namespace com::kest::map::tarnel::feature::smd
