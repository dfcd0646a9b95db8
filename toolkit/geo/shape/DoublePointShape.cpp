#include "toolkit/geo/shape/DoublePointShape.h"

namespace com::kest::map::tarnel::geo::shape {

DoublePointShape::~DoublePointShape() = default;

void DoublePointShape::getGeometry(const DoubleGeometryPtr& out) {
    DoubleGeometry& g = *out;
    g.setSize(1);
    g.x->data[0] = x;
    g.y->data[0] = y;
    g.kinds->data[0] = DoubleGeometry::KIND_POINT;
}

void DoublePointShape::getBoundingBox(const BoundingBoxPtr& out) {
    BoundingBox& b = *out;
    b.x = x;
    b.y = y;
    b.width = 0.0;
    b.height = 0.0;
}

std::int32_t DoublePointShape::isDoubleGeometry() { return 0; }

TOLV_REGISTER_CLASS_AT_LOAD(DoublePointShape)

}  // namespace com::kest::map::tarnel::geo::shape
