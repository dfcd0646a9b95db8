#include "toolkit/geo/shape/DoubleGeometryShape.h"

#include "toolkit/geo/shape/CachedBounds.h"

namespace com::kest::map::tarnel::geo::shape {

DoubleGeometryShape::~DoubleGeometryShape() = default;

void DoubleGeometryShape::invalidateBoundingBox() { boxWidth = -1.0; }

void DoubleGeometryShape::setBoundingBox(double bx, double by, double bwidth, double bheight) {
    boxX = bx;
    boxY = by;
    boxWidth = bwidth;
    boxHeight = bheight;
}

void DoubleGeometryShape::getGeometry(const DoubleGeometryPtr& out) { out->set(DoubleGeometryPtr(this)); }

void DoubleGeometryShape::getBoundingBox(const BoundingBoxPtr& out) {
    answerFromCache(boxX, boxY, boxWidth, boxHeight, out,
                    [this](const BoundingBoxPtr& box) { extendBoundingBox(box); });
}

std::int32_t DoubleGeometryShape::isDoubleGeometry() { return 1; }

TOLV_REGISTER_CLASS_AT_LOAD(DoubleGeometryShape)

}  // namespace com::kest::map::tarnel::geo::shape
