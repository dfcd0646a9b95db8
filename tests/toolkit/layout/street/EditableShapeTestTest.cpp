// The remembered class test against the rule it stands for: a feature is being edited when it is
// flagged changeable and its shape is an editable geometry shape. The shapes of five classes come
// in turn, more than the test remembers, so answers are dropped and asked again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "toolkit/feature/Feature.h"
#include "toolkit/geo/shape/CompressedShape.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"
#include "toolkit/geo/shape/EmptyShape.h"
#include "toolkit/layout/street/EditableShapeTest.h"

namespace feature = com::kest::map::tarnel::feature;
namespace shape = com::kest::map::tarnel::geo::shape;
using com::kest::map::tarnel::layout::street::EditableShapeTest;

TEST(EditableShapeTest, AnswersAsTheRuleAcrossShapeClasses) {
    struct Kind {
        const char* name;
        std::function<shape::ShapePtr()> make;
        bool editable;
    };
    const Kind kinds[] = {
        {"editable geometry", [] { return shape::ShapePtr(new shape::DoubleRefGeometryShape()); }, true},
        {"geometry", [] { return shape::ShapePtr(new shape::DoubleGeometryShape()); }, false},
        {"point", [] { return shape::ShapePtr(new shape::DoublePointShape()); }, false},
        {"empty", [] { return shape::ShapePtr(new shape::EmptyShape()); }, false},
        {"compressed", [] { return shape::ShapePtr(new shape::CompressedShape()); }, false},
        {"none", [] { return shape::ShapePtr(); }, false},
    };
    // Orders that visit every class, twice in a row and spread apart.
    const int orders[][12] = {
        {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5},
        {4, 3, 2, 1, 0, 0, 5, 1, 4, 2, 3, 0},
        {0, 4, 0, 3, 0, 2, 0, 1, 0, 5, 0, 4},
    };
    for (const auto& order : orders) {
        EditableShapeTest test;
        for (const int k : order) {
            const Kind& kind = kinds[k];
            for (const bool changeable : {true, false}) {
                SCOPED_TRACE(std::string(kind.name) + (changeable ? ", changeable" : ", fixed"));
                const shape::ShapePtr s = kind.make();
                const feature::FeaturePtr f(new feature::Feature());
                f->setShape(s);
                if (changeable) f->setFlags(feature::Feature::isChangable);
                EXPECT_EQ(test.isEditableShape(s), kind.editable);
                EXPECT_EQ(test.isEditable(f), changeable && kind.editable);
                EXPECT_EQ(test.isEditable(f), f->isEditable());
            }
        }
    }
}
