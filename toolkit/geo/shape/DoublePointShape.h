#pragma once
// A shape that is one point; equal to any DoublePoint at the same coordinates.
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::geo::shape {

TOLV_DECLARE_PTR(DoublePointShape, DoublePointPtr);
class DoublePointShape : public java::lang::Extends<DoublePointShape, DoublePoint, Shape> {
    TOLV_CLASS(DoublePointShape, "com.kest.map.tarnel.geo.shape.DoublePointShape", Default)
public:
    // The point (0, 0).
    DoublePointShape() = default;
    DoublePointShape(double px, double py) : Extends(px, py) {}
    DoublePointShape(const DoublePointShape&) = default;
    ~DoublePointShape() override;

    // One point of kind KIND_POINT.
    void getGeometry(const DoubleGeometryPtr& out) override;
    // (x, y, 0, 0).
    void getBoundingBox(const BoundingBoxPtr& out) override;
    // 0.
    std::int32_t isDoubleGeometry() override;
};

}  // namespace com::kest::map::tarnel::geo::shape
