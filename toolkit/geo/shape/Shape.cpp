#include "toolkit/geo/shape/Shape.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::geo::shape {

void Shape::getGeometry(const DoubleGeometryPtr&) { java::lang::throwNotImplemented(); }

void Shape::getBoundingBox(const BoundingBoxPtr&) { java::lang::throwNotImplemented(); }

std::int32_t Shape::isDoubleGeometry() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(Shape)

}  // namespace com::kest::map::tarnel::geo::shape
