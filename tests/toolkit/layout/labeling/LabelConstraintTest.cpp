#include "toolkit/layout/labeling/LabelConstraint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingRenderEngine.h"
#include "support/RuntimeText.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
using labeling::LabelConstraint;
using labeling::LabelConstraintPtr;
using velmo::test::utf8;

namespace {

struct Box {
    double x, y, w, h;
};

LabelConstraintPtr shape(const Box& outer, const std::vector<Box>& subs) {
    const LabelConstraintPtr c(new LabelConstraint());
    c->set(outer.x, outer.y, outer.w, outer.h);
    for (const Box& b : subs) c->addBox(b.x, b.y, b.w, b.h);
    return c;
}

}  // namespace

// The constraint under test: outer box (0,0)-(10,10) alone, or with two sub-boxes in opposite
// corners, (0,0)-(2,2) and (8,8)-(10,10); the query box is given by its corners.
TEST(LabelConstraintTest, BoxTestCountsTouchingAsOverlapAndLooksAtSubBoxes) {
    struct Case {
        const char* what;
        bool withSubBoxes;
        double x1, y1, x2, y2;
        bool expected;
    };
    const Case cases[] = {
        {"inside", false, 2, 2, 3, 3, true},
        {"edge shared on the right", false, 10, 2, 12, 3, true},
        {"edge shared on the left", false, -5, 2, 0, 3, true},
        {"corner shared", false, 10, 10, 11, 11, true},
        {"just right of the box", false, 10.000001, 2, 12, 3, false},
        {"just above the box", false, 2, -3, 3, -0.000001, false},
        {"below the box", false, 2, 11, 3, 12, false},
        {"middle, between the sub-boxes", true, 4, 4, 6, 6, false},
        {"first sub-box", true, 1, 1, 1.5, 1.5, true},
        {"second sub-box by its corner", true, 10, 10, 12, 12, true},
        {"edge of the first sub-box", true, 2, 0, 5, 1, true},
        {"inside outer, beside both sub-boxes", true, 3, 0, 7, 1, false},
        {"outside outer", true, 11, 11, 12, 12, false},
    };
    for (const Case& c : cases) {
        const LabelConstraintPtr con = c.withSubBoxes ? shape({0, 0, 0, 0}, {{0, 0, 2, 2}, {8, 8, 2, 2}})
                                                      : shape({0, 0, 10, 10}, {});
        EXPECT_EQ(con->intersects(c.x1, c.y1, c.x2, c.y2), c.expected) << c.what;
    }
}

// Only the shape passed as other grows by the distance. C is the plain box (0,0)-(10,10), or the
// same outer box made by two corner sub-boxes (0,0)-(2,2) and (8,8)-(10,10).
TEST(LabelConstraintTest, ShapeTestGrowsOnlyTheOtherShape) {
    struct Case {
        const char* what;
        bool cWithSubBoxes;
        Box otherOuter;
        std::vector<Box> otherSubs;
        double distance;
        bool expected;
    };
    const Case cases[] = {
        {"plain boxes 3 apart, distance 2", false, {13, 0, 2, 2}, {}, 2, false},
        {"plain boxes 3 apart, distance 3", false, {13, 0, 2, 2}, {}, 3, true},
        {"plain boxes overlapping, no distance", false, {9, 9, 5, 5}, {}, 0, true},
        // Grown to (3,3)-(7,7): inside C's outer box, between its sub-boxes.
        {"outer overlap misses C's sub-boxes", true, {4, 4, 2, 2}, {}, 1, false},
        // Grown to (2,2)-(8,8): touches both sub-boxes.
        {"grown to touch C's sub-boxes", true, {4, 4, 2, 2}, {}, 2, true},
        // Other's outer box (0,0)-(13,12) overlaps C, its sub-boxes (12,0)-(13,1), (0,11)-(1,12) do not.
        {"other's sub-boxes both outside C", false, {0, 0, 0, 0}, {{12, 0, 1, 1}, {0, 11, 1, 1}}, 0, false},
        // Grown by 1.5: the first starts at x 10.5, the second at y 10, on C's bottom edge.
        {"second sub-box of other grown onto C", false, {0, 0, 0, 0}, {{12, 0, 1, 1}, {0, 11.5, 1, 1}}, 1.5, true},
    };
    for (const Case& c : cases) {
        const LabelConstraintPtr con =
            c.cWithSubBoxes ? shape({0, 0, 0, 0}, {{0, 0, 2, 2}, {8, 8, 2, 2}}) : shape({0, 0, 10, 10}, {});
        const LabelConstraintPtr other = shape(c.otherOuter, c.otherSubs);
        EXPECT_EQ(con->intersects(other, c.distance), c.expected) << c.what;
        if (c.distance == 0) {
            EXPECT_EQ(con->intersects(other), c.expected) << c.what;
        }
    }
    // C's own sub-boxes are not grown: (3,0)-(4,1) grown by 0.5 starts at x 2.5, beyond the
    // sub-box (0,0)-(2,2); grown by 1 it touches it.
    const LabelConstraintPtr c = shape({0, 0, 0, 0}, {{0, 0, 2, 2}, {8, 8, 2, 2}});
    EXPECT_FALSE(c->intersects(shape({3, 0, 1, 1}, {}), 0.5));
    EXPECT_TRUE(c->intersects(shape({3, 0, 1, 1}, {}), 1.0));
}

// The array holds 4 values for one box and doubles: 8 for the second, 16 for the third, 32 for
// the fifth; the outer box is the first sub-box, then widened.
TEST(LabelConstraintTest, AddBoxGrowsTheArrayAndKeepsEarlierBoxes) {
    const LabelConstraintPtr c(new LabelConstraint());
    EXPECT_TRUE(c->boxes.isNull());
    const std::int32_t lengths[] = {4, 8, 16, 16, 32, 32, 32, 32, 64};
    for (int i = 0; i < 9; ++i) {
        c->addBox(i * 10.0, -i * 1.0, 5.0, 2.0 + i);
        ASSERT_EQ(c->boxCount, i + 1);
        EXPECT_EQ(c->boxes->length, lengths[i]) << "after box " << i + 1;
        for (int k = 0; k <= i; ++k) {
            EXPECT_EQ(c->boxes->data[k * 4 + 0], k * 10.0);
            EXPECT_EQ(c->boxes->data[k * 4 + 1], -k * 1.0);
            EXPECT_EQ(c->boxes->data[k * 4 + 2], k * 10.0 + 5.0);
            EXPECT_EQ(c->boxes->data[k * 4 + 3], -k * 1.0 + 2.0 + k);
        }
    }
    // Left of box 0, top of box 8, right of box 8, bottom 2 for every box.
    EXPECT_EQ(c->minX, 0.0);
    EXPECT_EQ(c->minY, -8.0);
    EXPECT_EQ(c->maxX, 85.0);
    EXPECT_EQ(c->maxY, 2.0);
}

TEST(LabelConstraintTest, SetKeepsTheArrayAndTheNextAddBoxReplacesTheOuterBox) {
    const LabelConstraintPtr c(new LabelConstraint());
    c->addBox(1, 1, 1, 1);
    c->addBox(5, 5, 1, 1);
    const auto array = c->boxes;
    c->set(com::kest::map::tarnel::geo::BoundingBoxPtr(new com::kest::map::tarnel::geo::BoundingBox(-10, -20, 100, 50)));
    EXPECT_EQ(c->boxCount, 0);
    EXPECT_EQ(c->boxes.get(), array.get());
    EXPECT_EQ(utf8(c->toString()), "-10,-20 90 30\n");
    // Touches the old outer box but only its own counts now.
    EXPECT_TRUE(c->intersects(80, 20, 85, 25));
    c->addBox(3, 4, 2, 1);
    EXPECT_EQ(c->boxes.get(), array.get());
    EXPECT_EQ(utf8(c->toString()), "3,4 5 5\n3,4,5,5\n");
    EXPECT_FALSE(c->intersects(80, 20, 85, 25));
    c->resetBoxes();
    EXPECT_EQ(c->boxCount, 0);
    c->addBox(0, 0, 1, 1);
    c->clearBoxes();
    EXPECT_EQ(c->boxCount, 0);
}

TEST(LabelConstraintTest, ToStringWritesTheOuterBoxThenEachSubBox) {
    const LabelConstraintPtr c(new LabelConstraint());
    EXPECT_EQ(utf8(c->toString()), "0,0 0 0\n");
    c->addBox(1.5, -2.25, 10, 4);
    c->addBox(0.1234567, 3, 1, 1);
    // Six decimals, trailing zeros and a trailing point removed: 0.1234567 -> 0.123457, and
    // 0.1234567 + 1 -> 1.123457.
    EXPECT_EQ(utf8(c->toString()), "0.123457,-2.25 11.5 4\n1.5,-2.25,11.5,1.75\n0.123457,3,1.123457,4\n");
}

TEST(LabelConstraintTest, PaintOutlineDrawsTheOuterBoxThenTheSubBoxesGrown) {
    struct Case {
        bool withArgs;
        double dx, dy;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, 0, 0, {"renderRectangle(2,3,8,5)", "renderRectangle(2,3,4,2)", "renderRectangle(6,6,4,2)"}},
        {true, 0, 0, {"renderRectangle(2,3,8,5)", "renderRectangle(2,3,4,2)", "renderRectangle(6,6,4,2)"}},
        {true, 1.5, 0.5, {"renderRectangle(0.5,2.5,11,6)", "renderRectangle(0.5,2.5,7,3)", "renderRectangle(4.5,5.5,7,3)"}},
    };
    for (const Case& c : cases) {
        const LabelConstraintPtr con(new LabelConstraint());
        con->addBox(2, 3, 4, 2);
        con->addBox(6, 6, 4, 2);
        const velmo::test::RecordingRenderEnginePtr e(new velmo::test::RecordingRenderEngine());
        if (c.withArgs) {
            con->paintOutline(e, c.dx, c.dy);
        } else {
            con->paintOutline(e);
        }
        EXPECT_EQ(e->lines(), c.expected);
    }
}

// Each test runs in its own process, so the pool starts empty here.
TEST(LabelConstraintTest, PoolHandsBackTheSameObjectWithItsOldValues) {
    const LabelConstraintPtr fresh = LabelConstraint::obtain();
    EXPECT_EQ(utf8(fresh->toString()), "0,0 0 0\n");
    fresh->addBox(1, 2, 3, 4);
    LabelConstraint::recycle(fresh);
    LabelConstraint::recycle(LabelConstraintPtr());
    const LabelConstraintPtr again = LabelConstraint::obtain();
    EXPECT_EQ(again.get(), fresh.get());
    EXPECT_EQ(utf8(again->toString()), "1,2 4 6\n1,2,4,6\n");
    // Emptied: a new one.
    const LabelConstraintPtr other = LabelConstraint::obtain();
    EXPECT_NE(other.get(), fresh.get());
    // Last in, first out.
    LabelConstraint::recycle(fresh);
    LabelConstraint::recycle(other);
    EXPECT_EQ(LabelConstraint::obtain().get(), other.get());
    EXPECT_EQ(LabelConstraint::obtain().get(), fresh.get());
}
