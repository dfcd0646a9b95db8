#include <gtest/gtest.h>

#include <limits>

#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/geo/BoundingBox.h"

using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointPtr;
using tolv::base::java::lang::Double;
using velmo::test::geo::text;

namespace {

BoundingBoxPtr box(double x, double y, double w, double h) { return new BoundingBox(x, y, w, h); }

void expectBox(const BoundingBoxPtr& b, double x, double y, double w, double h) {
    EXPECT_EQ(b->x, x);
    EXPECT_EQ(b->y, y);
    EXPECT_EQ(b->width, w);
    EXPECT_EQ(b->height, h);
}

}  // namespace

TEST(BoundingBoxTest, EmptyBoxAndItsText) {
    const BoundingBoxPtr b(new BoundingBox());
    expectBox(b, Double::MAX_VALUE, Double::MAX_VALUE, -1, -1);
    EXPECT_TRUE(b->isEmpty());
    // Math::round saturates at 2^63 - 1; Python: '%.6f' % (float(2**63 - 1) * 1e-05), zeros stripped.
    EXPECT_EQ(text(b), "92233720368547.765625, 92233720368547.765625, -1, -1");
    // 123457 * 1e-05 is 1.2345700000000001, printed with six decimals.
    EXPECT_EQ(text(box(1.234567, 2, 3, 4)), "1.23457, 2, 3, 4");
    EXPECT_EQ(text(box(-0.000004, 0.000005, -2.5, 0)), "0, 0.00001, -2.5, 0");
    b->setPoint(1, 2);
    b->clear();
    expectBox(b, Double::MAX_VALUE, Double::MAX_VALUE, -1, -1);
}

// extend (x, y) and extend (box) look at the width alone: a box of width 0 and height -1 is
// empty for isEmpty but is merged into.
TEST(BoundingBoxTest, ExtendByPointsAndBoxes) {
    struct Case {
        const char* name;
        BoundingBox start;
        double px, py;
        BoundingBox expected;
    };
    const Case points[] = {
        {"empty takes the point", BoundingBox(), 3, -4, BoundingBox(3, -4, 0, 0)},
        {"left and above", BoundingBox(0, 0, 2, 2), -1, -3, BoundingBox(-1, -3, 3, 5)},
        {"right and below", BoundingBox(0, 0, 2, 2), 5, 4, BoundingBox(0, 0, 5, 4)},
        {"inside", BoundingBox(0, 0, 2, 2), 1, 1, BoundingBox(0, 0, 2, 2)},
        {"width 0 height -1 is merged into", BoundingBox(1, 1, 0, -1), 3, 0, BoundingBox(1, 0, 2, 0)},
    };
    for (const Case& c : points) {
        SCOPED_TRACE(c.name);
        const BoundingBoxPtr b(new BoundingBox(c.start));
        b->extend(c.px, c.py);
        EXPECT_TRUE(b->equals(BoundingBoxPtr(new BoundingBox(c.expected)))) << text(b);
    }
    const BoundingBoxPtr flat = box(1, 1, 0, -1);
    EXPECT_TRUE(flat->isEmpty());

    const BoundingBoxPtr b = box(0, 0, 2, 2);
    b->extend(DoublePointPtr());
    expectBox(b, 0, 0, 2, 2);
    b->extend(DoublePointPtr(new DoublePoint(-1, 5)));
    expectBox(b, -1, 0, 3, 5);

    struct Union {
        const char* name;
        BoundingBox start, other, expected;
    };
    const Union unions[] = {
        {"empty other changes nothing", BoundingBox(0, 0, 1, 1), BoundingBox(), BoundingBox(0, 0, 1, 1)},
        {"other of negative width", BoundingBox(0, 0, 1, 1), BoundingBox(5, 5, -1, 3), BoundingBox(0, 0, 1, 1)},
        {"empty box takes the other", BoundingBox(), BoundingBox(2, 3, 4, 5), BoundingBox(2, 3, 4, 5)},
        {"overlapping", BoundingBox(0, 0, 2, 2), BoundingBox(1, -1, 3, 1), BoundingBox(0, -1, 4, 3)},
        {"enclosing", BoundingBox(1, 1, 1, 1), BoundingBox(0, 0, 5, 5), BoundingBox(0, 0, 5, 5)},
        {"width 0 height -1 merged", BoundingBox(1, 1, 0, -1), BoundingBox(0, 0, 2, 2), BoundingBox(0, 0, 2, 2)},
    };
    for (const Union& u : unions) {
        SCOPED_TRACE(u.name);
        const BoundingBoxPtr r(new BoundingBox(u.start));
        r->extend(BoundingBoxPtr(new BoundingBox(u.other)));
        EXPECT_TRUE(r->equals(BoundingBoxPtr(new BoundingBox(u.expected)))) << text(r);
    }
}

TEST(BoundingBoxTest, IntersectsAndContainsIncludeEdges) {
    const BoundingBoxPtr a = box(0, 0, 10, 10);
    struct Case {
        BoundingBox other;
        bool intersects;
        bool contains;
    };
    const Case cases[] = {
        {BoundingBox(10, 0, 5, 5), true, false},    // shares the right edge
        {BoundingBox(0, 10, 5, 5), true, false},    // shares the bottom edge
        {BoundingBox(-5, -5, 5, 5), true, false},   // shares a corner
        {BoundingBox(10.5, 0, 5, 5), false, false}, // right of it
        {BoundingBox(0, -6, 5, 5), false, false},   // above it
        {BoundingBox(0, 0, 10, 10), true, true},    // equal
        {BoundingBox(2, 2, 8, 8), true, true},      // inside, touching the far edges
        {BoundingBox(-1, 2, 3, 3), true, false},    // across the left edge
    };
    for (const Case& c : cases) {
        const BoundingBoxPtr other(new BoundingBox(c.other));
        SCOPED_TRACE(text(other));
        EXPECT_EQ(a->intersects(other), c.intersects);
        EXPECT_EQ(other->intersects(a), c.intersects);
        EXPECT_EQ(a->contains(other), c.contains);
    }
    EXPECT_TRUE(a->contains(10, 5));
    EXPECT_TRUE(a->contains(DoublePointPtr(new DoublePoint(0, 10))));
    EXPECT_FALSE(a->contains(10.000001, 5));
    EXPECT_FALSE(a->contains(5, -0.5));

    // dx and dy widen both right and bottom edges before the tests.
    const BoundingBoxPtr far = box(12, 0, 5, 5);
    EXPECT_FALSE(a->intersects(far));
    EXPECT_FALSE(a->intersects(far, 1.5, 0));
    EXPECT_TRUE(a->intersects(far, 2, 0));
    EXPECT_TRUE(far->intersects(a, 2, 0));
    const BoundingBoxPtr below = box(0, 13, 5, 5);
    EXPECT_FALSE(a->intersects(below, 0, 2.5));
    EXPECT_TRUE(a->intersects(below, 0, 3));
    EXPECT_FALSE(a->intersects(box(20, 0, 5, 5), -10, 0));
}

TEST(BoundingBoxTest, IntersectGrowAndSizes) {
    const BoundingBoxPtr a = box(0, 0, 10, 10);
    a->intersect(box(5, -5, 15, 10));
    expectBox(a, 5, 0, 5, 5);
    const BoundingBoxPtr b = box(0, 0, 10, 10);
    b->intersect(box(20, 0, 10, 10));
    expectBox(b, 20, 0, -10, 10);
    EXPECT_TRUE(b->isEmpty());

    const BoundingBoxPtr g = box(1, 2, 3, 4);
    g->grow(1, 0.5);
    expectBox(g, 0, 1.5, 5, 5);
    g->grow(-2);
    expectBox(g, 2, 3.5, 1, 1);
    EXPECT_EQ(box(0, 0, 3, 7)->getMaxSize(), 7);
    EXPECT_EQ(box(0, 0, 8, 7)->getMaxSize(), 8);
    EXPECT_EQ(box(0, 0, 7, 7)->getMaxSize(), 7);
}

TEST(BoundingBoxTest, EqualityCopiesAndHashes) {
    const BoundingBoxPtr a = box(1, 2, 3, 4);
    const BoundingBoxPtr copy(a->clone());
    EXPECT_NE(copy.get(), a.get());
    EXPECT_TRUE(copy->equals(a));
    EXPECT_TRUE(BoundingBoxPtr(new BoundingBox(a))->equals(a));
    EXPECT_FALSE(a->equals(box(1, 2, 3, 5)));
    EXPECT_FALSE(a->equals(DoublePointPtr(new DoublePoint(1, 2))));
    EXPECT_FALSE(a->equals(BoundingBoxPtr()));
    const BoundingBoxPtr s(new BoundingBox());
    s->set(a);
    EXPECT_TRUE(s->equals(a));
    // Hash codes are the objects' own: equal boxes need not share one.
    EXPECT_NE(a->hashCode(), copy->hashCode());
}
