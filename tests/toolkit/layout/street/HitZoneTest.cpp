#include <gtest/gtest.h>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/HitZone.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::layout::street::HitZone;
using com::kest::map::tarnel::layout::street::HitZonePtr;

TEST(HitZoneTest, StartsWithoutPointsObjectOrText) {
    const HitZonePtr z(new HitZone());
    EXPECT_EQ(z->size, 0);
    EXPECT_TRUE(z->object.isNull());
    EXPECT_TRUE(z->text.isNull());
}

// A layer refills its zones every frame: a copy keeps the points it was made with.
TEST(HitZoneTest, CopyOwnsItsPointsAndSharesObjectAndText) {
    const HitZonePtr z(new HitZone());
    z->startArea(1, 2);
    z->lineTo(5, 2);
    z->lineTo(5, 6);
    z->object = lang::String::fromUTF8("feature");
    z->text = lang::String::fromUTF8("church");

    const HitZonePtr c{lang::ObjectPtr(z->newCopy())};
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c->getClass().get(), HitZone::classInfo().get());
    EXPECT_EQ(c->object.get(), z->object.get());
    EXPECT_EQ(c->text.get(), z->text.get());
    ASSERT_EQ(c->size, 3);
    EXPECT_NE(c->x.get(), z->x.get());
    EXPECT_NE(c->y.get(), z->y.get());
    EXPECT_NE(c->kinds.get(), z->kinds.get());

    z->x->data[1] = 99;
    z->kinds->data[0] = DoubleGeometry::KIND_LINE;
    z->clear();
    const double expected[][2] = {{1, 2}, {5, 2}, {5, 6}};
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c->x->data[i], expected[i][0]);
        EXPECT_EQ(c->y->data[i], expected[i][1]);
    }
    EXPECT_EQ(c->kinds->data[0], DoubleGeometry::KIND_AREA);
    EXPECT_EQ(c->kinds->data[1], DoubleGeometry::KIND_CONTINUE);
}

TEST(HitZoneTest, CopyOfAnEmptyZoneHasNoArrays) {
    const HitZonePtr z(new HitZone());
    const HitZonePtr c{lang::ObjectPtr(z->newCopy())};
    EXPECT_EQ(c->size, 0);
    EXPECT_TRUE(c->x.isNull());
    EXPECT_TRUE(c->kinds.isNull());
}
