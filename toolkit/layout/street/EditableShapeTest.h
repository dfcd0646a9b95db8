#pragma once
// Whether a feature is being edited (Feature::isEditable) and whether a shape is an editable
// geometry shape, with the class test asked once per shape class. A layer's shapes come in a few
// classes, often two in turn (whole shapes and parts), while the class test walks the class
// hierarchy every time. Painting thread only, like the layer that owns it.
#include <array>
#include <cstddef>

#include "toolkit/feature/Feature.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::layout::street {

class EditableShapeTest {
public:
    // Whether s is an editable geometry shape; false for none.
    bool isEditableShape(const geo::shape::ShapePtr& s);
    // As f->isEditable(). Features of a class of their own are asked themselves.
    bool isEditable(const feature::FeaturePtr& f);

private:
    struct ClassAnswer {
        const void* shapeClass = nullptr;
        bool editable = false;
    };
    std::array<ClassAnswer, 4> answers_{};
    std::size_t nextAnswer_ = 0;
    const void* featureClass_ = nullptr;
};

}  // namespace com::kest::map::tarnel::layout::street
