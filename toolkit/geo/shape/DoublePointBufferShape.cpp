#include "toolkit/geo/shape/DoublePointBufferShape.h"

namespace com::kest::map::tarnel::geo::shape {

DoublePointBufferShape::~DoublePointBufferShape() = default;

std::int8_t DoublePointBufferShape::getGeometryType() { return geometryType; }

void DoublePointBufferShape::invalidateBounds() { cachedBounds.invalidate(); }

void DoublePointBufferShape::getGeometry(const DoubleGeometryPtr& out) {
    DoubleGeometry& g = *out;
    if (size == 0) {
        g.clear();
        return;
    }
    // From a plain buffer the coordinates only; the kinds follow from the type.
    g.set(DoublePointBufferPtr(this));
    std::int8_t first;
    std::int8_t rest;
    switch (geometryType) {
        case 1:
            first = rest = DoubleGeometry::KIND_POINT;
            break;
        case 2:
            first = DoubleGeometry::KIND_LINE;
            rest = DoubleGeometry::KIND_CONTINUE;
            break;
        case 3:
            first = DoubleGeometry::KIND_AREA;
            rest = DoubleGeometry::KIND_CONTINUE;
            break;
        default:
            return;
    }
    std::int8_t* kinds = g.kinds->data;
    kinds[0] = first;
    for (std::int32_t i = 1; i < g.size; ++i) kinds[i] = rest;
}

void DoublePointBufferShape::getBoundingBox(const BoundingBoxPtr& out) {
    cachedBounds.answer(out, [this](const BoundingBoxPtr& box) { extendBoundingBox(box); });
}

std::int32_t DoublePointBufferShape::isDoubleGeometry() { return 0; }

TOLV_REGISTER_CLASS_AT_LOAD(DoublePointBufferShape)

}  // namespace com::kest::map::tarnel::geo::shape
