#pragma once
// A shape held as a typed geometry with a cached bounding box. Point edits do not update the
// cache: whoever changes the points after the box was asked for calls invalidateBoundingBox or
// setBoundingBox. The instance copy shares the arrays and copies the cached box.
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::geo::shape {

TOLV_DECLARE_PTR(DoubleGeometryShape, DoubleGeometryPtr);
class DoubleGeometryShape : public java::lang::Extends<DoubleGeometryShape, DoubleGeometry, Shape> {
    TOLV_CLASS(DoubleGeometryShape, "com.kest.map.tarnel.geo.shape.DoubleGeometryShape", Default)
public:
    // An empty geometry, box not computed.
    DoubleGeometryShape() = default;
    DoubleGeometryShape(const DoubleGeometryShape&) = default;
    ~DoubleGeometryShape() override;

    // The next getBoundingBox computes the box again.
    virtual void invalidateBoundingBox();
    // The cached box as given; a negative width means not computed.
    virtual void setBoundingBox(double bx, double by, double bwidth, double bheight);

    // out receives all points and kinds.
    void getGeometry(const DoubleGeometryPtr& out) override;
    // From the cache, computed first when not computed; no points leave out empty and the cache
    // not computed.
    void getBoundingBox(const BoundingBoxPtr& out) override;
    // 1.
    std::int32_t isDoubleGeometry() override;

    double boxX = 0.0;
    double boxY = 0.0;
    double boxWidth = -1.0;
    double boxHeight = -1.0;
};

}  // namespace com::kest::map::tarnel::geo::shape
