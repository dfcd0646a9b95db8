#include <gtest/gtest.h>

#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoublePoint.h"

using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointPtr;
using tolv::base::java::lang::Double;
using tolv::base::java::lang::Integer;
using tolv::base::java::lang::ObjectPtr;
using velmo::test::geo::text;

TEST(DoublePointTest, EqualsComparesCoordinatesOfPointsOnly) {
    const DoublePointPtr p(new DoublePoint(1.5, -2));
    EXPECT_TRUE(p->equals(DoublePointPtr(new DoublePoint(1.5, -2))));
    EXPECT_FALSE(p->equals(DoublePointPtr(new DoublePoint(1.5, 2))));
    EXPECT_FALSE(p->equals(DoublePointPtr(new DoublePoint(1, -2))));
    EXPECT_FALSE(p->equals(ObjectPtr()));
    EXPECT_FALSE(p->equals(BoundingBoxPtr(new com::kest::map::tarnel::geo::BoundingBox(1.5, -2, 0, 0))));
    EXPECT_FALSE(p->equals(ObjectPtr(new Integer(1))));
    // == on the coordinates: NaN is unequal to itself, -0 equals 0.
    const DoublePointPtr nan(new DoublePoint(Double::NaN, 0));
    EXPECT_FALSE(nan->equals(nan));
    EXPECT_TRUE(DoublePointPtr(new DoublePoint(-0.0, 0))->equals(DoublePointPtr(new DoublePoint(0, 0))));
}

TEST(DoublePointTest, TextAndCopies) {
    EXPECT_EQ(text(DoublePointPtr(new DoublePoint(1, -2.25))), "(1,-2.25)");
    EXPECT_EQ(text(DoublePointPtr(new DoublePoint(Double::POSITIVE_INFINITY, Double::NaN))), "(+inf,nan)");
    EXPECT_EQ(text(DoublePointPtr(new DoublePoint())), "(0,0)");

    const DoublePointPtr p(new DoublePoint(3, 4));
    const DoublePointPtr copy(p->clone());
    ASSERT_NE(copy.get(), p.get());
    EXPECT_TRUE(copy->equals(p));
    const DoublePointPtr q(new DoublePoint());
    q->set(p);
    p->x = 7;
    EXPECT_EQ(q->x, 3);
    EXPECT_EQ(copy->x, 3);
    EXPECT_EQ(q->y, 4);
}
