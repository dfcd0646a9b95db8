#include "toolkit/geo/shape/EmptyShape.h"

namespace com::kest::map::tarnel::geo::shape {

EmptyShape::~EmptyShape() = default;

const EmptyShapePtr& EmptyShape::getInstance() { return instance(); }

void EmptyShape::getGeometry(const DoubleGeometryPtr& out) { out->clear(); }

void EmptyShape::getBoundingBox(const BoundingBoxPtr& out) { out->clear(); }

std::int32_t EmptyShape::isDoubleGeometry() { return 0; }

TOLV_REGISTER_CLASS_AT_LOAD(EmptyShape)

}  // namespace com::kest::map::tarnel::geo::shape
