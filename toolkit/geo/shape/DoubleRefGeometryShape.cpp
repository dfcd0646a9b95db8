#include "toolkit/geo/shape/DoubleRefGeometryShape.h"

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/System.h"

namespace com::kest::map::tarnel::geo::shape {

DoubleRefGeometryShape::~DoubleRefGeometryShape() = default;

void DoubleRefGeometryShape::remove(std::int32_t index, std::int32_t count) {
    cachedBounds.invalidate();
    DoubleRefGeometry::remove(index, count);
}

std::int32_t DoubleRefGeometryShape::addPoint(std::int32_t kind, const DoublePointPtr& p) {
    cachedBounds.invalidate();
    return DoubleRefGeometry::addPoint(kind, p);
}

std::int32_t DoubleRefGeometryShape::insertPoint(std::int32_t index, std::int32_t kind, const DoublePointPtr& p) {
    cachedBounds.invalidate();
    return DoubleRefGeometry::insertPoint(index, kind, p);
}

std::int32_t DoubleRefGeometryShape::insertPoint(std::int32_t index, std::int32_t kind, double px, double py) {
    cachedBounds.invalidate();
    return DoubleRefGeometry::insertPoint(index, kind, px, py);
}

void DoubleRefGeometryShape::invalidateBounds() { cachedBounds.invalidate(); }

void DoubleRefGeometryShape::setPoint(std::int32_t index, double px, double py) {
    if (index < 0 || index >= pointsInArray()) ::com::kest::sdf::util::throwIndexOutOfBounds(index);
    DoublePoint& p = *(*points)[index];
    p.x = px;
    p.y = py;
    cachedBounds.invalidate();
}

void DoubleRefGeometryShape::getGeometry(const DoubleGeometryPtr& out) {
    DoubleGeometry& g = *out;
    const std::int32_t n = pointsInArray();
    g.setSize(n);
    for (std::int32_t i = 0; i < n; ++i) {
        const DoublePoint& p = *(*points)[i];
        g.x->data[i] = p.x;
        g.y->data[i] = p.y;
    }
    const std::int32_t k = kinds.isNull() ? 0 : (kinds->length < n ? kinds->length : n);
    if (k > 0) java::lang::System::arraycopy(kinds, 0, g.kinds, 0, k);
}

void DoubleRefGeometryShape::getBoundingBox(const BoundingBoxPtr& out) {
    cachedBounds.answer(out, [this](const BoundingBoxPtr& box) { extendBoundingBox(box); });
}

std::int32_t DoubleRefGeometryShape::isDoubleGeometry() { return 0; }

TOLV_REGISTER_CLASS_AT_LOAD(DoubleRefGeometryShape)

}  // namespace com::kest::map::tarnel::geo::shape
