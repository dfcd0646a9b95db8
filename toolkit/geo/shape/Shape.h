#pragma once
// What a map feature keeps as its geometry: it hands out its points and kinds as a typed
// geometry and its bounding box, however it stores them.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace com::kest::map::tarnel::geo::shape {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(Shape);
class Shape : public java::lang::InterfaceExtends<Shape> {
    TOLV_INTERFACE(Shape, "com.kest.map.tarnel.geo.shape.Shape")
public:
    // Implementing classes provide all three; these throw "NOT IMPLEMENTED".
    // Replaces the content of out by the shape's geometry, kinds included.
    virtual void getGeometry(const DoubleGeometryPtr& out);
    virtual void getBoundingBox(const BoundingBoxPtr& out);
    // 1 when the object itself is a DoubleGeometry, whose points may be read directly.
    virtual std::int32_t isDoubleGeometry();
};

}  // namespace com::kest::map::tarnel::geo::shape
