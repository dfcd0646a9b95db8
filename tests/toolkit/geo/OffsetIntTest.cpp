#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/GeometryFixtures.h"
#include "toolkit/geo/OffsetInt.h"

using com::kest::map::tarnel::geo::OffsetInt;
using com::kest::map::tarnel::geo::OffsetIntPtr;
using velmo::test::geo::text;

TEST(OffsetIntTest, FieldsTextAndCopy) {
    const OffsetIntPtr o(new OffsetInt());
    EXPECT_EQ(o->dx, 0);
    EXPECT_EQ(o->dy, 0);
    EXPECT_EQ(text(o), "dx:0 dy:0");
    EXPECT_EQ(text(OffsetIntPtr(new OffsetInt(3, -4))), "dx:3 dy:-4");
    o->dx = std::numeric_limits<std::int32_t>::min();
    o->dy = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(text(o), "dx:-2147483648 dy:2147483647");
    const OffsetIntPtr copy(o->clone());
    EXPECT_NE(copy.get(), o.get());
    EXPECT_EQ(copy->dx, o->dx);
    EXPECT_EQ(copy->dy, o->dy);
    // Equality is identity.
    EXPECT_FALSE(o->equals(copy));
    EXPECT_TRUE(o->equals(o));
}
