#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/access/IntersectionRegion.h"
#include "engine/access/Region.h"

namespace {

using namespace com::kest::quor::access;

BoundingBoxRegion box(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
    return BoundingBoxRegion(Position{x0, y0}, Position{x1, y1});
}

void expectBox(const BoundingBoxRegion& b, bool init, Position min, Position max) {
    EXPECT_EQ(b.init(), init);
    EXPECT_EQ(b.min(), min);
    EXPECT_EQ(b.max(), max);
}

TEST(IntersectionRegion, NewIsEmptyWithAnUninitialisedBox) {
    const IntersectionRegion r;
    EXPECT_TRUE(r.isEmpty());
    EXPECT_FALSE(r.isValid());
    EXPECT_EQ(r.kind(), 7);
    EXPECT_EQ(r.area(), 0.0);
    EXPECT_FALSE(r.contains(Position{5, 5}));
    EXPECT_FALSE(r.intersects(Position{0, 0}, Position{100, 100}));
    expectBox(r.box(), false, Position::invalid, Position::invalid);
    expectBox(r.boundingBox(), false, Position::invalid, Position::invalid);
}

TEST(IntersectionRegion, EmptyAndWholeGlobeAddsChangeNothing) {
    IntersectionRegion r;
    r.add(BoundingBoxRegion());
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(r.members().empty());

    r.add(box(10, 10, 50, 50));
    r.add(BoundingBoxRegion());
    r.add(DummyRegion::instance());
    r.add(DummyRegion::shared());
    ASSERT_EQ(r.members().size(), 1u);
    EXPECT_EQ(r.members()[0]->kind(), Region::kBoundingBox);
    expectBox(r.box(), true, Position{10, 10}, Position{50, 50});
}

TEST(IntersectionRegion, RectangleTakesTheWholeGlobesPlace) {
    IntersectionRegion plain;
    plain.add(DummyRegion::instance());
    ASSERT_EQ(plain.members().size(), 1u);
    EXPECT_TRUE(plain.contains(Position{123, 456}));
    plain.add(box(10, 10, 50, 50));
    ASSERT_EQ(plain.members().size(), 1u);
    EXPECT_EQ(plain.members()[0]->kind(), Region::kBoundingBox);
    expectBox(plain.box(), true, Position{10, 10}, Position{50, 50});
    EXPECT_TRUE(plain.contains(Position{20, 20}));
    EXPECT_FALSE(plain.contains(Position{60, 20}));

    // The shared form stores the pointer itself in that place, and a clone everywhere else.
    IntersectionRegion shared;
    shared.add(DummyRegion::shared());
    const RegionPtr rectangle = box(10, 10, 50, 50).clone();
    shared.add(rectangle);
    ASSERT_EQ(shared.members().size(), 1u);
    EXPECT_EQ(shared.members()[0], rectangle);
    const RegionPtr second = box(0, 0, 30, 30).clone();
    shared.add(second);
    ASSERT_EQ(shared.members().size(), 2u);
    EXPECT_NE(shared.members()[1], second);
    EXPECT_TRUE(shared.members()[1]->equals(*second));
}

TEST(IntersectionRegion, NestedIntersectionAddsItsMembers) {
    // Mid-globe, so that the sphere's box does not wrap.
    const std::uint32_t o = 0x80000000u;
    IntersectionRegion inner;
    inner.add(box(o, o, o + 100000, o + 100000));
    inner.add(SphereRegion(Position{o + 50000, o + 50000}, 100.0));  // 20000 units east: about 186 m
    ASSERT_EQ(inner.members().size(), 2u);

    IntersectionRegion outer;
    outer.add(box(o + 20000, o + 20000, o + 200000, o + 200000));
    outer.add(inner);
    ASSERT_EQ(outer.members().size(), 3u);
    EXPECT_EQ(outer.members()[0]->kind(), Region::kBoundingBox);
    EXPECT_EQ(outer.members()[1]->kind(), Region::kBoundingBox);
    EXPECT_EQ(outer.members()[2]->kind(), Region::kSphereOrCross);
    EXPECT_TRUE(outer.contains(Position{o + 50000, o + 50000}));
    EXPECT_FALSE(outer.contains(Position{o + 30000, o + 30000}));  // outside the sphere only
    EXPECT_FALSE(outer.contains(Position{o + 10, o + 10}));        // outside the first box
}

TEST(IntersectionRegion, BoxesApartOnBothAxesEmptyItForGood) {
    IntersectionRegion r;
    r.add(box(100, 100, 200, 200));
    r.add(box(10, 10, 50, 50));  // wholly below and left
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(r.members().empty());
    EXPECT_EQ(r.area(), 0.0);
    for (const Position p : {Position{20, 20}, Position{150, 150}, Position{0, 0}}) EXPECT_FALSE(r.contains(p));
    expectBox(r.boundingBox(), false, Position::invalid, Position::invalid);

    // A further rectangle must not revive it through the reset box.
    r.add(box(0, 0, 1000, 1000));
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(r.members().empty());
    EXPECT_FALSE(r.contains(Position{20, 20}));
}

TEST(IntersectionRegion, BoxesApartOnOneAxisKeepACrossedBox) {
    IntersectionRegion r;
    r.add(box(100, 100, 200, 200));
    r.add(box(10, 150, 50, 300));  // left of it, overlapping in y
    EXPECT_FALSE(r.isEmpty());
    ASSERT_EQ(r.members().size(), 2u);
    expectBox(r.box(), true, Position{100, 150}, Position{50, 200});
    for (const Position p : {Position{20, 160}, Position{150, 160}, Position{75, 175}}) EXPECT_FALSE(r.contains(p));
    EXPECT_EQ(r.center(), Position::invalid);
}

TEST(IntersectionRegion, IntersectBoxUsesUnsignedWordsWithoutWrapAround) {
    IntersectionRegion r;
    r.intersectBox(box(0xF0000000u, 0, 0xFFFFFFF0u, 100));
    expectBox(r.box(), true, Position{0xF0000000u, 0}, Position{0xFFFFFFF0u, 100});
    r.intersectBox(box(0x10, 50, 0x20, 200));
    expectBox(r.box(), true, Position{0xF0000000u, 50}, Position{0x20, 100});
    r.intersectBox(BoundingBoxRegion());
    expectBox(r.box(), false, Position::invalid, Position::invalid);
}

TEST(IntersectionRegion, AreaIsTheSmallestMemberArea) {
    const SphereRegion sphere(lonLatToEngine(11.0, 48.0), 100.0);
    const BoundingBoxRegion large(10.0, 47.0, 12.0, 49.0);
    const BoundingBoxRegion small(lonLatToEngine(11.0, 48.0), Position{lonLatToEngine(11.0, 48.0).x + 100,
                                                                        lonLatToEngine(11.0, 48.0).y + 100});
    ASSERT_GT(large.area(), sphere.area());
    ASSERT_LT(small.area(), sphere.area());
    IntersectionRegion a;
    a.add(sphere);
    a.add(large);
    EXPECT_EQ(a.area(), sphere.area());
    IntersectionRegion b;
    b.add(sphere);
    b.add(small);
    EXPECT_EQ(b.area(), small.area());
    IntersectionRegion globe;
    globe.add(DummyRegion::instance());
    EXPECT_EQ(globe.area(), 510166954300000.0);
}

TEST(IntersectionRegion, CloneSharesMembersAndCopiesTheBox) {
    IntersectionRegion r;
    r.add(box(0, 0, 100, 100));
    const RegionPtr copy = r.clone();
    auto& c = dynamic_cast<IntersectionRegion&>(*copy);
    ASSERT_EQ(c.members().size(), 1u);
    EXPECT_EQ(c.members()[0], r.members()[0]);
    c.add(box(50, 50, 200, 200));
    EXPECT_EQ(r.members().size(), 1u);
    expectBox(r.box(), true, Position{0, 0}, Position{100, 100});
    expectBox(c.box(), true, Position{50, 50}, Position{100, 100});
    EXPECT_TRUE(r.equals(c));  // same kind and init flag
    EXPECT_FALSE(r.equals(IntersectionRegion()));
}

TEST(IntersectionRegion, IntersectsNeedsTheBoxAndEveryMember) {
    IntersectionRegion r;
    r.add(box(0, 0, 100, 100));
    r.add(box(50, 50, 200, 200));
    EXPECT_TRUE(r.intersects(Position{60, 60}, Position{70, 70}));
    EXPECT_TRUE(r.intersects(box(60, 60, 70, 70)));
    EXPECT_FALSE(r.intersects(Position{10, 10}, Position{20, 20}));  // first member only
    EXPECT_TRUE(r.intersects(static_cast<const Region&>(box(90, 90, 95, 95))));
    EXPECT_FALSE(r.intersects(static_cast<const Region&>(box(150, 150, 160, 160))));  // second only
}

TEST(IntersectionRegion, PrintListsMembersWithoutABox) {
    UnionRegion u;
    u.add(box(1, 2, 3, 4));
    IntersectionRegion r;
    r.add(box(0, 0, 10, 10));
    r.add(u);
    std::ostringstream out;
    r.print(out);
    EXPECT_EQ(out.str(),
              "Region(init=1), IntersectionRegion:\n"
              "  0: Region(init=1), BoundingBoxRegion(min=kvdf[0,0], max=kvdf[10,10])\n"
              "  1: Region(init=1), UnionRegion:\n"
              "  0: Region(init=1), BoundingBoxRegion(min=kvdf[1,2], max=kvdf[3,4])\n"
              "BB:\n"
              "Region(init=1), BoundingBoxRegion(min=kvdf[1,2], max=kvdf[3,4])\n");
    std::ostringstream empty;
    IntersectionRegion().print(empty);
    EXPECT_EQ(empty.str(), "Region(init=0), IntersectionRegion:\n");
}

}  // namespace
