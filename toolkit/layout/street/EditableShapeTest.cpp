#include "toolkit/layout/street/EditableShapeTest.h"

#include "tolv/base/java/lang/Class.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"

namespace com::kest::map::tarnel::layout::street {

bool EditableShapeTest::isEditableShape(const geo::shape::ShapePtr& s) {
    if (s.isNull()) return false;
    const void* shapeClass = s.getObject()->getClassObject();
    for (const ClassAnswer& a : answers_) {
        if (a.shapeClass == shapeClass) return a.editable;
    }
    ClassAnswer& a = answers_[nextAnswer_];
    nextAnswer_ = (nextAnswer_ + 1) % answers_.size();
    a.shapeClass = shapeClass;
    a.editable = ::tolv::base::java::lang::Object::instanceOf(s.objectPtr(),
                                                              geo::shape::DoubleRefGeometryShape::classInfo().get());
    return a.editable;
}

bool EditableShapeTest::isEditable(const feature::FeaturePtr& f) {
    if (featureClass_ == nullptr) featureClass_ = feature::Feature::classInfo().get();
    // A subclass may answer otherwise.
    if (f->getClassObject() != featureClass_) return f->isEditable();
    return (f->flags & feature::Feature::isChangable) != 0 && isEditableShape(f->shape);
}

}  // namespace com::kest::map::tarnel::layout::street
