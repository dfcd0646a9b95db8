#pragma once
// The shape without geometry; one shared instance is the shape of every feature that has none.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::geo::shape {

TOLV_DECLARE_PTR(EmptyShape, java::lang::ObjectPtr);
class EmptyShape : public java::lang::Extends<EmptyShape, java::lang::Object, Shape> {
    TOLV_CLASS(EmptyShape, "com.kest.map.tarnel.geo.shape.EmptyShape", Default)
public:
    EmptyShape() = default;
    EmptyShape(const EmptyShape&) = default;
    ~EmptyShape() override;

    // The one shared instance, made on first use.
    static const EmptyShapePtr& getInstance();

    // out is cleared.
    void getGeometry(const DoubleGeometryPtr& out) override;
    // out becomes the empty box.
    void getBoundingBox(const BoundingBoxPtr& out) override;
    // 0.
    std::int32_t isDoubleGeometry() override;

private:
    TOLV_STATIC_FIELD(const EmptyShapePtr, instance, new EmptyShape())
};

}  // namespace com::kest::map::tarnel::geo::shape
