#include <gtest/gtest.h>

#include "tolv/base/java/lang/Class.h"
#include "toolkit/feature/smd/ShapePart.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::feature::smd::ShapePart;
using com::kest::map::tarnel::feature::smd::ShapePartPtr;

TEST(ShapePartTest, StartsWithoutAPartAndCopiesItsId) {
    const ShapePartPtr part(new ShapePart());
    EXPECT_EQ(part->partId, -1);
    part->partId = 12;
    part->addPoint(3, 2, 1.5, 0.5);
    const ShapePartPtr copy(lang::ObjectPtr(part->newCopy()));
    EXPECT_EQ(copy->partId, 12);
    EXPECT_EQ(copy->size, 1);
    EXPECT_EQ(copy->ids->data[0], 3);
    EXPECT_EQ(copy->x->data[0], 1.5);
    EXPECT_TRUE(lang::Class::forName(lang::String::fromUTF8("com.kest.map.tarnel.feature.smd.ShapePart"))
                    ->isInstance(lang::ObjectPtr(part.get())));
}

}  // namespace
