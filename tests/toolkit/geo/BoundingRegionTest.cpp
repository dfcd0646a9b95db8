#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"

using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::BoundingRegion;
using com::kest::map::tarnel::geo::BoundingRegionPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using velmo::test::failureOf;
using velmo::test::geo::bufferOf;
using velmo::test::geo::text;
namespace lang = tolv::base::java::lang;

namespace {

using Box = std::array<double, 4>;

BoundingRegionPtr regionOf(const std::vector<Box>& boxes) {
    const BoundingRegionPtr r(new BoundingRegion());
    for (const Box& b : boxes) r->add(b[0], b[1], b[2], b[3]);
    return r;
}

std::vector<Box> boxesOf(const BoundingRegionPtr& r) {
    std::vector<Box> boxes;
    for (std::int32_t i = 0; i < r->getSize(); ++i) {
        const BoundingBoxPtr b = r->getBox(i);
        boxes.push_back({b->x, b->y, b->width, b->height});
    }
    return boxes;
}

BoundingBoxPtr box(double x, double y, double w, double h) { return new BoundingBox(x, y, w, h); }

}  // namespace

// The union merges when its area is at most 1.01 times the sum of both areas.
TEST(BoundingRegionTest, AddMergesBoxes) {
    struct Case {
        const char* name;
        std::vector<Box> added, expected;
    };
    const Case cases[] = {
        {"adjacent: 200 equals the sum", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"a gap of 1: 210 exceeds 202", {{0, 0, 10, 10}, {11, 0, 10, 10}}, {{0, 0, 10, 10}, {11, 0, 10, 10}}},
        {"three in a chain after two merges", {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 30, 10}}},
        {"a box inside another", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
        {"a box around another", {{2, 2, 3, 3}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
        {"a gap of 0.1: 201 is within 202", {{0, 0, 10, 10}, {10.1, 0, 9.9, 10}}, {{0, 0, 20, 10}}},
        {"the merged box keeps merging", {{0, 0, 10, 10}, {0, 20, 10, 10}, {20, 20, 10, 10}, {0, 10, 10, 10}},
         {{20, 20, 10, 10}, {0, 0, 10, 30}}},
        {"empty boxes are added like any other", {{0, 0, -1, -1}, {5, 5, 1, 1}}, {{0, 0, -1, -1}, {5, 5, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boxesOf(regionOf(c.added)), c.expected);
    }
    const BoundingRegionPtr one(new BoundingRegion(1, 2, 3, 4));
    EXPECT_EQ(boxesOf(one), (std::vector<Box>{{1, 2, 3, 4}}));
    one->add(box(4, 2, 3, 4));
    EXPECT_EQ(boxesOf(one), (std::vector<Box>{{1, 2, 6, 4}}));
    one->add(regionOf({{20, 20, 1, 1}, {1, 6, 6, 4}}));
    EXPECT_EQ(boxesOf(one), (std::vector<Box>{{20, 20, 1, 1}, {1, 2, 6, 8}}));
    // Adding a region to itself reads its boxes first; each copy merges into its original.
    one->add(one);
    EXPECT_EQ(boxesOf(one), (std::vector<Box>{{20, 20, 1, 1}, {1, 2, 6, 8}}));
}

TEST(BoundingRegionTest, Tests) {
    const BoundingRegionPtr r = regionOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
    ASSERT_EQ(r->getSize(), 2);
    EXPECT_TRUE(r->intersects(10, 2, 5, 5));   // touches the first box's right edge
    EXPECT_TRUE(r->intersects(15, -10, 5, 10));  // touches the second's corner
    EXPECT_FALSE(r->intersects(11, 2, 5, 5));
    EXPECT_TRUE(r->intersects(box(29, 9, 1, 1)));
    EXPECT_TRUE(r->intersects(regionOf({{50, 50, 1, 1}, {25, 10, 1, 1}})));
    EXPECT_FALSE(r->intersects(regionOf({{50, 50, 1, 1}})));
    EXPECT_TRUE(r->contains(10, 10));
    EXPECT_TRUE(r->contains(25, 0));
    EXPECT_FALSE(r->contains(15, 5));
    EXPECT_TRUE(r->contains(box(0, 0, 10, 10)));
    EXPECT_FALSE(r->contains(box(5, 0, 20, 5)));
    // Two adjacent boxes that did not merge: a box across both lies in neither.
    const BoundingRegionPtr split(new BoundingRegion(0, 0, 10, 10));
    split->add(10, 5, 10, 10);
    ASSERT_EQ(split->getSize(), 2);
    EXPECT_FALSE(split->contains(box(8, 6, 4, 2)));
    EXPECT_TRUE(split->contains(box(10, 6, 4, 2)));
    EXPECT_TRUE(r->containsAny(bufferOf({{15, 5}, {30, 10}})));
    EXPECT_FALSE(r->containsAny(bufferOf({{15, 5}, {-1, 0}})));
    const auto points = bufferOf({{15, 5}, {5, 5}});
    points->size = 1;
    EXPECT_FALSE(r->containsAny(points));

    const BoundingRegionPtr none(new BoundingRegion());
    EXPECT_EQ(text(none), "");
    EXPECT_FALSE(none->intersects(0, 0, 100, 100));
    EXPECT_FALSE(none->contains(0, 0));
    EXPECT_FALSE(none->contains(box(0, 0, 0, 0)));
    EXPECT_FALSE(none->containsAny(bufferOf({{0, 0}})));
    const BoundingBoxPtr b = box(1, 1, 1, 1);
    none->getBoundingBox(b);
    EXPECT_TRUE(b->equals(BoundingBoxPtr(new BoundingBox())));
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->lineTo(1, 1);
    none->getGeometry(g);
    EXPECT_EQ(g->size, 0);
    EXPECT_EQ(none->isDoubleGeometry(), 0);
}

TEST(BoundingRegionTest, IntersectBoxesAndGeometry) {
    const BoundingRegionPtr r = regionOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
    r->intersect(regionOf({{5, -5, 20, 10}, {0, 2, 30, 3}}));
    EXPECT_EQ(boxesOf(r), (std::vector<Box>{{5, 2, 5, 3}, {20, 2, 5, 3}}));
    EXPECT_EQ(text(r), "[5, 2, 5, 3] [20, 2, 5, 3] ");

    const BoundingBoxPtr all(new BoundingBox());
    r->getBoundingBox(all);
    EXPECT_TRUE(all->equals(box(5, 2, 20, 3))) << text(all);
    const DoubleGeometryPtr g(new DoubleGeometry());
    r->getGeometry(g);
    EXPECT_EQ(text(g), "a 5 2 10 2 10 5 5 5 a 20 2 25 2 25 5 20 5 ");

    // Disjoint: every box ends empty, the count stays.
    r->intersect(regionOf({{100, 100, 1, 1}}));
    EXPECT_EQ(r->getSize(), 2);
    EXPECT_TRUE(r->getBox(0)->isEmpty());
}

TEST(BoundingRegionTest, PoolOfBoxObjects) {
    const BoundingRegionPtr r = regionOf({{0, 0, 1, 1}});
    const BoundingBoxPtr first = r->getBox(0);
    r->clear();
    for (std::int32_t i = 0; i < 5; ++i) r->add(i * 10, 0, 1, 1);
    EXPECT_EQ(r->boxes->length, 8);
    EXPECT_EQ(r->getBox(0).get(), first.get());
    EXPECT_EQ(r->getSize(), 5);
    // Spare slots are handed out too; outside the array nothing is.
    EXPECT_TRUE(r->getBox(7)->isEmpty());
    EXPECT_NE(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { r->getBox(8); }), "<no exception>");
    EXPECT_NE(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { r->getBox(-1); }), "<no exception>");
    EXPECT_NE(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(
                  [] { BoundingRegionPtr(new BoundingRegion())->getBox(0); }),
              "<no exception>");
    EXPECT_NE(failureOf<lang::IllegalArgumentExceptionPtr>([&] { r->setSize(-1); }), "<no exception>");

    // remove keeps the taken object behind the count.
    const BoundingBoxPtr second = r->getBox(1);
    r->remove(1);
    EXPECT_EQ(r->getSize(), 4);
    EXPECT_EQ(r->getBox(4).get(), second.get());
    EXPECT_EQ(boxesOf(r), (std::vector<Box>{{0, 0, 1, 1}, {20, 0, 1, 1}, {30, 0, 1, 1}, {40, 0, 1, 1}}));
    r->remove(4);
    r->remove(-1);
    EXPECT_EQ(r->getSize(), 4);

    // setSize grows in powers of two with new empty boxes; shrinking only lowers the count.
    const BoundingRegionPtr s(new BoundingRegion());
    s->setSize(3);
    EXPECT_EQ(s->boxes->length, 4);
    EXPECT_TRUE(s->getBox(2)->isEmpty());
    s->setSize(1);
    EXPECT_EQ(s->boxes->length, 4);
    s->set(box(1, 2, 3, 4));
    EXPECT_EQ(boxesOf(s), (std::vector<Box>{{1, 2, 3, 4}}));
    s->set(r);
    EXPECT_EQ(boxesOf(s), boxesOf(r));
    EXPECT_NE(s->getBox(0).get(), r->getBox(0).get());
}

TEST(BoundingRegionTest, CopiesShareTheBoxes) {
    const BoundingRegionPtr r = regionOf({{0, 0, 1, 1}, {5, 5, 1, 1}});
    const BoundingRegionPtr shared(new BoundingRegion(r));
    const BoundingRegionPtr copy(r->clone());
    EXPECT_EQ(shared->getSize(), 2);
    EXPECT_EQ(copy->boxes.get(), r->boxes.get());
    r->getBox(0)->x = -3;
    EXPECT_EQ(shared->getBox(0)->x, -3);
    EXPECT_EQ(copy->getBox(0)->x, -3);
    EXPECT_FALSE(r->equals(copy));
    EXPECT_TRUE(r->equals(r));
}
