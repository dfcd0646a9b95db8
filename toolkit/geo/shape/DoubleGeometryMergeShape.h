#pragma once
// A geometry shape whose points carry ids, so that pieces of one geometry read separately can be
// merged back in id order. Filled with addPoint (with an id); the inherited operations that
// remove or insert points do not move the ids. The instance copy shares ids with the arrays.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"

namespace com::kest::map::tarnel::geo::shape {

TOLV_DECLARE_PTR(DoubleGeometryMergeShape, DoubleGeometryShapePtr);
class DoubleGeometryMergeShape : public java::lang::Extends<DoubleGeometryMergeShape, DoubleGeometryShape> {
    TOLV_CLASS(DoubleGeometryMergeShape, "com.kest.map.tarnel.geo.shape.DoubleGeometryMergeShape", Default)
public:
    DoubleGeometryMergeShape() = default;
    DoubleGeometryMergeShape(const DoubleGeometryMergeShape&) = default;
    ~DoubleGeometryMergeShape() override;

    // Also for ids, keeping the first size.
    void setCapacity(std::int32_t n) override;
    // "SIZE=1 [ID:7(2,1.5,0)]".
    java::lang::StringPtr toString() override;

    using DoubleGeometry::addPoint;
    // The index of the new point.
    virtual std::int32_t addPoint(std::int32_t id, std::int32_t kind, double px, double py);
    // Merges other's points into this shape's in ascending id order; for an id in both this
    // shape's point is kept. Other is not changed; it may be this shape or share its arrays.
    virtual void merge(const DoubleGeometryMergeShapePtr& other);

    java::lang::IntArrayPtr ids;
};

}  // namespace com::kest::map::tarnel::geo::shape
