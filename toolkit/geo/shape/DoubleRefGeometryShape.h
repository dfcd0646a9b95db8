#pragma once
// The editable shape: a geometry over shared point objects with cached bounds. Removing,
// appending, inserting and setPoint invalidate the bounds; clear, reset, set, add and the kind
// rewrites do not. The instance copy shares the arrays and copies the bounds.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/DoubleRefGeometry.h"
#include "toolkit/geo/shape/CachedBounds.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::geo::shape {

TOLV_DECLARE_PTR(DoubleRefGeometryShape, DoubleRefGeometryPtr);
class DoubleRefGeometryShape : public java::lang::Extends<DoubleRefGeometryShape, DoubleRefGeometry, Shape> {
    TOLV_CLASS(DoubleRefGeometryShape, "com.kest.map.tarnel.geo.shape.DoubleRefGeometryShape", Default)
public:
    DoubleRefGeometryShape() = default;
    DoubleRefGeometryShape(const DoubleRefGeometryShape&) = default;
    ~DoubleRefGeometryShape() override;

    using DoubleRefGeometry::insertPoint;
    using DoubleRefGeometry::remove;
    void remove(std::int32_t index, std::int32_t count) override;
    std::int32_t addPoint(std::int32_t kind, const DoublePointPtr& p) override;
    std::int32_t insertPoint(std::int32_t index, std::int32_t kind, const DoublePointPtr& p) override;
    std::int32_t insertPoint(std::int32_t index, std::int32_t kind, double px, double py) override;

    virtual void invalidateBounds();
    // Moves the point object at index, in every holder. ArrayIndexOutOfBoundsException for an
    // index outside 0 .. size - 1.
    virtual void setPoint(std::int32_t index, double px, double py);

    // out's size, the referenced coordinates and the first size kinds.
    void getGeometry(const DoubleGeometryPtr& out) override;
    void getBoundingBox(const BoundingBoxPtr& out) override;
    // 0.
    std::int32_t isDoubleGeometry() override;

    CachedBounds cachedBounds;
};

}  // namespace com::kest::map::tarnel::geo::shape
