#pragma once
// Plain coordinates with one geometry type for all of them: 1 separate points, 2 one line, 3 one
// area. Cannot be made by name. The inherited edits do not invalidate the cached bounds.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/shape/CachedBounds.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::geo::shape {

TOLV_DECLARE_PTR(DoublePointBufferShape, DoublePointBufferPtr);
class DoublePointBufferShape : public java::lang::Extends<DoublePointBufferShape, DoublePointBuffer, Shape> {
    TOLV_CLASS(DoublePointBufferShape, "com.kest.map.tarnel.geo.shape.DoublePointBufferShape", None)
public:
    explicit DoublePointBufferShape(std::int8_t type) : geometryType(type) {}
    DoublePointBufferShape(const DoublePointBufferShape&) = default;
    ~DoublePointBufferShape() override;

    virtual std::int8_t getGeometryType();
    virtual void invalidateBounds();

    // The coordinates, with kinds by the geometry type (none written for another type); out is
    // cleared when there are no points.
    void getGeometry(const DoubleGeometryPtr& out) override;
    void getBoundingBox(const BoundingBoxPtr& out) override;
    // 0.
    std::int32_t isDoubleGeometry() override;

    CachedBounds cachedBounds;
    std::int8_t geometryType;
};

}  // namespace com::kest::map::tarnel::geo::shape
