#include <gtest/gtest.h>

#include <memory>

#include "engine/access/Region.h"

namespace {

using namespace com::kest::quor::access;

constexpr std::uint32_t kMid = 0x80000000u;
const Position kCentre{kMid, kMid};  // on the equator

TEST(BoundingBoxRegion, WrappingRectangle) {
    BoundingBoxRegion r(Position{0xF0000000u, 0}, Position{0x0FFFFFFFu, 100});
    EXPECT_TRUE(r.contains({0xFFFFFFFFu, 50}));
    EXPECT_TRUE(r.contains({5, 50}));
    EXPECT_FALSE(r.contains({0x80000000u, 50}));
    EXPECT_FALSE(r.contains({5, 101}));
    BoundingBoxRegion inner(Position{0x07000000u, 0}, Position{0x09000000u, 100});
    EXPECT_TRUE(r.intersects(inner));
    EXPECT_TRUE(inner.intersects(r));
    BoundingBoxRegion apart(Position{0x20000000u, 0}, Position{0x30000000u, 100});
    EXPECT_FALSE(r.intersects(apart));
    EXPECT_FALSE(apart.intersects(r));
    // The centre of a wrapping rectangle lies on the far side of the globe.
    EXPECT_EQ(BoundingBoxRegion(Position{0xF0000000u, 0}, Position{0x10000000u, 0}).center(), (Position{0x80000000u, 0}));
}

TEST(BoundingBoxRegion, ConstructionAndCorners) {
    BoundingBoxRegion line(Position{7, 10}, Position{7, 20});
    EXPECT_TRUE(line.contains({0, 15}));
    EXPECT_TRUE(line.contains({0xFFFFFFFFu, 20}));
    EXPECT_FALSE(line.contains({7, 21}));

    BoundingBoxRegion flipped(Position{1, 50}, Position{2, 40});
    EXPECT_EQ(flipped.max().y, 0xFFFFFFFFu);

    EXPECT_EQ(BoundingBoxRegion(Position{0, 0}, Position{3, 3}).center(), (Position{2, 2}));
    EXPECT_EQ(BoundingBoxRegion(Position{0, 0}, Position{2, 2}).center(), (Position{1, 1}));

    BoundingBoxRegion r(Position{1, 2}, Position{3, 4});
    EXPECT_EQ(r.corner(0), (Position{1, 2}));
    EXPECT_EQ(r.corner(1), (Position{3, 2}));
    EXPECT_EQ(r.corner(2), (Position{3, 4}));
    EXPECT_EQ(r.corner(3), (Position{1, 4}));
    EXPECT_EQ(r.corner(4), Position::invalid);
    EXPECT_EQ(r.corner(-1), Position::invalid);

    EXPECT_TRUE(r.segmentBeyondSide({0, 0}, {0, 9}));
    EXPECT_TRUE(r.segmentBeyondSide({0, 9}, {9, 9}));
    EXPECT_FALSE(r.segmentBeyondSide({0, 0}, {9, 9}));

    // Degrees: the whole globe from the header defaults.
    BoundingBoxRegion globe(-180.0, -90.0, 180.0, 90.0);
    EXPECT_EQ(globe.min(), (Position{0, 0}));
    EXPECT_TRUE(globe.init());
}

TEST(BoundingBoxRegion, ExtendIgnoresWrapAndStartsFromAnUnsetBox) {
    BoundingBoxRegion box;
    box.extend(Position{10, 20});
    EXPECT_TRUE(box.init());
    EXPECT_EQ(box.min(), (Position{10, 20}));
    EXPECT_EQ(box.max(), (Position{10, 20}));
    box.extend(BoundingBoxRegion(Position{0xF0000000u, 5}, Position{3, 30}));
    // Plain word minimum and maximum: the wrapping rectangle's min.x 0xF0000000 is not taken.
    EXPECT_EQ(box.min(), (Position{10, 5}));
    EXPECT_EQ(box.max(), (Position{10, 30}));
    EXPECT_TRUE(box.equals(BoundingBoxRegion(Position{10, 5}, Position{10, 30})));
    EXPECT_FALSE(box.equals(BoundingBoxRegion(Position{10, 5}, Position{10, 31})));
}

TEST(DummyRegion, TheWholeGlobe) {
    DummyRegion& d = DummyRegion::instance();
    EXPECT_TRUE(d.contains({1, 2}));
    EXPECT_TRUE(d.intersects(Position{1, 2}, Position{3, 4}));
    EXPECT_EQ(d.area(), 510166954300000.0);
    EXPECT_EQ(d.center(), Position::invalid);
    EXPECT_EQ(d.clone().get(), DummyRegion::shared().get());
    BoundingBoxRegion b = d.boundingBox();
    EXPECT_TRUE(b.init());
    EXPECT_EQ(b.min(), (Position{0, 0}));
    EXPECT_EQ(b.max(), (Position{0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_EQ(DummyRegion::shared()->kind(), 1);
}

TEST(SphereRegion, OwnTestsAndBox) {
    SphereRegion zero(kCentre, 0.0);
    EXPECT_TRUE(zero.contains(kCentre));
    EXPECT_FALSE(zero.boundingBox().init());
    EXPECT_EQ(zero.boundingBox().min(), Position::invalid);

    SphereRegion s(kCentre, 10.0);
    EXPECT_DOUBLE_EQ(s.area(), 345.5751918948773);
    EXPECT_EQ(s.kind(), 4);
    BoundingBoxRegion b = s.boundingBox();
    EXPECT_TRUE(b.contains(kCentre));
    EXPECT_LT(b.min().x, kMid);
    EXPECT_GT(b.max().y, kMid);
}

TEST(SphereRegion, ReachesARectangleSideAboveItsQuarterPoint) {
    // The rectangle's top side runs 18.64 m below the centre, which stands above a quarter of it.
    const BoundingBoxRegion box(Position{1000000000u, 2147000000u}, Position{1000400000u, 2147483648u});
    EXPECT_TRUE(SphereRegion(Position{1000100000u, 2147487648u}, 100.0).intersects(box));
    EXPECT_TRUE(SphereRegion(Position{1000100000u, 2147487648u}, 18.7).intersects(box));
    EXPECT_FALSE(SphereRegion(Position{1000100000u, 2147487648u}, 18.6).intersects(box));
}

TEST(CrossRegion, OwnTestsAndBox) {
    CrossRegion c(kCentre, 1000);
    EXPECT_TRUE(c.contains({kMid + 500, kMid + 100000}));   // in the vertical band
    EXPECT_TRUE(c.contains({kMid + 900000, kMid - 1000}));  // in the horizontal band
    EXPECT_FALSE(c.contains({kMid + 1001, kMid + 1001}));
    EXPECT_DOUBLE_EQ(c.area(), 237565000.736519);
    EXPECT_TRUE(c.intersects(Position{kMid + 100000, kMid + 500}, Position{kMid + 200000, kMid + 600}));
    EXPECT_FALSE(c.intersects(Position{kMid + 100000, kMid + 5000}, Position{kMid + 200000, kMid + 6000}));
    BoundingBoxRegion b = c.boundingBox();
    EXPECT_EQ(b.min(), (Position{0, 0}));
    EXPECT_EQ(b.max(), (Position{0xFFFFFFFFu, 0xFFFFFFFFu}));
    CrossRegion empty(Position::invalid, 5);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isValid());
    EXPECT_FALSE(empty.boundingBox().init());
}

// The coarse region-argument tests answer by the argument's kind.
TEST(RegionArgument, SphereAndCrossAgainstEveryKind) {
    SphereRegion sphere(kCentre, 1000.0);
    CrossRegion cross(kCentre, 1000);
    // About 466 m east and 140 m north: inside the disc, on no diagonal or axis through the centre.
    PointRegion inside(Position{kMid + 50000, kMid + 30000});
    PointRegion outside(Position{kMid + 150000, kMid + 150000});
    EXPECT_TRUE(sphere.intersects(static_cast<const Region&>(inside)));
    EXPECT_FALSE(sphere.intersects(static_cast<const Region&>(outside)));
    EXPECT_TRUE(cross.intersects(static_cast<const Region&>(PointRegion(Position{kMid + 500, kMid + 99999}))));
    EXPECT_FALSE(cross.intersects(static_cast<const Region&>(outside)));

    // Overlaps the disc (nearest side about 466 m from the centre) without holding the centre.
    BoundingBoxRegion overlapping(Position{kMid + 50000, kMid - 10000}, Position{kMid + 200000, kMid + 10000});
    BoundingBoxRegion far(Position{kMid + 500000, kMid + 500000}, Position{kMid + 600000, kMid + 600000});
    EXPECT_TRUE(sphere.intersects(static_cast<const Region&>(overlapping)));
    EXPECT_FALSE(sphere.intersects(static_cast<const Region&>(far)));
    EXPECT_TRUE(cross.intersects(static_cast<const Region&>(overlapping)));
    EXPECT_FALSE(cross.intersects(static_cast<const Region&>(far)));

    EXPECT_TRUE(sphere.intersects(static_cast<const Region&>(DummyRegion::instance())));
    EXPECT_TRUE(cross.intersects(static_cast<const Region&>(DummyRegion::instance())));

    UnionRegion near;
    near.add(overlapping);
    UnionRegion away;
    away.add(far);
    EXPECT_TRUE(sphere.intersects(static_cast<const Region&>(near)));
    EXPECT_FALSE(sphere.intersects(static_cast<const Region&>(away)));
    EXPECT_TRUE(cross.intersects(static_cast<const Region&>(near)));
    EXPECT_FALSE(cross.intersects(static_cast<const Region&>(away)));
    EXPECT_FALSE(sphere.intersects(static_cast<const Region&>(UnionRegion())));

    // Sphere and cross arguments: the coarse formulas.
    EXPECT_TRUE(sphere.intersects(static_cast<const Region&>(SphereRegion(kCentre, 1.0))));
    EXPECT_TRUE(cross.intersects(static_cast<const Region&>(CrossRegion({kMid + 1500, kMid + 1500}, 500))));
    EXPECT_FALSE(cross.intersects(static_cast<const Region&>(CrossRegion({kMid + 1501, kMid + 1501}, 500))));
    // The width sum does not wrap in 32 bits.
    CrossRegion wide(kCentre, 0xFFFFFFFFu);
    EXPECT_TRUE(wide.intersects(static_cast<const Region&>(CrossRegion({0, 0x40000000u}, 1))));
    // A sphere counts as width 0.
    EXPECT_TRUE(cross.intersects(static_cast<const Region&>(SphereRegion({kMid + 1000, kMid + 1000}, 1.0))));
    EXPECT_FALSE(cross.intersects(static_cast<const Region&>(SphereRegion({kMid + 1001, kMid + 1001}, 1.0))));
}

TEST(RegionArgument, SphereNeverEqualsCross) {
    SphereRegion sphere(kCentre, 5.0);
    CrossRegion cross(kCentre, 5);
    EXPECT_EQ(sphere.kind(), cross.kind());
    EXPECT_FALSE(sphere.equals(cross));
    EXPECT_FALSE(cross.equals(sphere));
    EXPECT_TRUE(sphere.equals(SphereRegion(kCentre, 5.0)));
    EXPECT_FALSE(sphere.equals(SphereRegion(kCentre, 5.5)));
    EXPECT_TRUE(cross.equals(CrossRegion(kCentre, 5)));
}

TEST(PointRegion, OnePosition) {
    PointRegion p(Position{100, 200});
    EXPECT_TRUE(p.contains({100, 200}));
    EXPECT_FALSE(p.contains({101, 200}));
    EXPECT_FALSE(p.contains({100, 199}));
    EXPECT_EQ(p.kind(), 2);
    EXPECT_EQ(p.area(), 0.0);
    EXPECT_EQ(p.center(), (Position{100, 200}));
    EXPECT_TRUE(p.intersects(Position{0xF0000000u, 0}, Position{100, 300}));  // the box's own wrap
    EXPECT_FALSE(p.intersects(Position{101, 0}, Position{0xF0000000u, 300}));
    EXPECT_TRUE(p.intersects(static_cast<const Region&>(CrossRegion({100 + 700, 900000}, 700))));
    EXPECT_FALSE(p.intersects(static_cast<const Region&>(CrossRegion({100 + 701, 900000}, 700))));
    EXPECT_TRUE(p.intersects(static_cast<const Region&>(BoundingBoxRegion(Position{0, 0}, Position{100, 200}))));
    BoundingBoxRegion b = p.boundingBox();
    EXPECT_EQ(b.min(), (Position{100, 200}));
    EXPECT_EQ(b.max(), (Position{100, 200}));
    EXPECT_FALSE(PointRegion(Position{1, 2}, false).boundingBox().init());
    RegionPtr copy = p.clone();
    EXPECT_TRUE(copy->equals(p));
    EXPECT_FALSE(p.equals(PointRegion(Position{100, 201})));
}

TEST(UnionRegion, AddingDummyEmptyAndEqualRegions) {
    BoundingBoxRegion a(Position{0, 0}, Position{10, 10});
    BoundingBoxRegion b(Position{5, 5}, Position{20, 20});
    UnionRegion u;
    u.add(a);
    u.add(b);
    EXPECT_EQ(u.members().size(), 2u);
    // Overlaps count once per member.
    EXPECT_DOUBLE_EQ(u.area(), a.area() + b.area());
    EXPECT_EQ(u.box().min(), (Position{0, 0}));
    EXPECT_EQ(u.box().max(), (Position{20, 20}));
    EXPECT_TRUE(u.contains({15, 15}));
    EXPECT_FALSE(u.contains({15, 3}));

    u.add(a);  // the copying form finds an equal member
    EXPECT_EQ(u.members().size(), 2u);
    u.add(a.clone());  // the shared form appends it again
    EXPECT_EQ(u.members().size(), 3u);

    u.add(DummyRegion::shared());
    ASSERT_EQ(u.members().size(), 1u);
    EXPECT_EQ(u.members()[0]->kind(), 1);
    u.add(a);
    u.add(a.clone());
    EXPECT_EQ(u.members().size(), 1u);
    EXPECT_EQ(u.area(), 510166954300000.0);

    UnionRegion empty;
    empty.add(BoundingBoxRegion());
    empty.add(UnionRegion());
    empty.add(RegionPtr());
    empty.add(std::make_shared<UnionRegion>());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.members().empty());
    EXPECT_FALSE(empty.boundingBox().init());
    EXPECT_EQ(empty.center(), Position::invalid);
    EXPECT_EQ(empty.area(), 0.0);
}

TEST(UnionRegion, UnionsAreFlattenedAndClonesShareMembers) {
    auto inner = std::make_shared<UnionRegion>();
    inner->add(PointRegion(Position{1, 1}));
    inner->add(PointRegion(Position{2, 2}));
    UnionRegion outer;
    outer.add(inner);
    ASSERT_EQ(outer.members().size(), 2u);
    EXPECT_EQ(outer.members()[0].get(), inner->members()[0].get());
    EXPECT_EQ(outer.center(), (Position{1, 1}));
    RegionPtr copy = outer.clone();
    const auto& c = static_cast<const UnionRegion&>(*copy);
    EXPECT_EQ(c.members()[1].get(), outer.members()[1].get());
    EXPECT_TRUE(c.equals(outer));
    outer.clear();
    EXPECT_TRUE(outer.isEmpty());
    EXPECT_FALSE(outer.box().init());
    EXPECT_FALSE(outer.contains({1, 1}));
}

}  // namespace
