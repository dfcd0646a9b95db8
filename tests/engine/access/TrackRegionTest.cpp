// The corridor region along a polyline, on positions placed in metres around the geocoding town.
#include "engine/access/TrackRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/routing/PointText.h"
#include "support/GeocodingTownFixture.h"

namespace com::kest::quor::access {
namespace {

namespace ts = velmo::testsupport;

class TrackRegionTest : public ts::GeocodingTownFixture {
protected:
    void SetUp() override {
        town_ = openTown();
        origin_ = town_.town().nodes.at("A");
    }
    // metres east and north of the town's node A.
    Position at(double east, double north) const {
        const ts::TilePoint p = town_.shifted(origin_, east, north);
        return Position{p.x, p.y};
    }

    ts::GeocodingTown town_;
    ts::TilePoint origin_;
};

TEST_F(TrackRegionTest, WithoutRadiusOrPointsItHoldsNothing) {
    const std::vector<Position> two = {at(0, 0), at(1000, 0)};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double radius;
        std::vector<Position> points;
    };
    const Case cases[] = {{0.0, two}, {-50.0, two}, {nan, two}, {100.0, {}}};
    for (const Case& c : cases) {
        const TrackRegion track(c.radius, c.points);
        EXPECT_FALSE(track.isValid()) << c.radius;
        EXPECT_TRUE(track.isEmpty()) << c.radius;
        EXPECT_FALSE(track.contains(at(0, 0))) << c.radius;
        EXPECT_FALSE(track.contains(at(500, 0))) << c.radius;
        // A rectangle around the whole town and one across the whole globe.
        EXPECT_FALSE(track.intersects(at(-100, -100), at(1100, 100))) << c.radius;
        EXPECT_FALSE(track.intersects(Position{0, 0}, Position{0xFFFFFFFFu, 0xFFFFFFFFu})) << c.radius;
        EXPECT_FALSE(track.intersects(BoundingBoxRegion(at(-100, -100), at(1100, 100)))) << c.radius;
        EXPECT_FALSE(track.intersects(DummyRegion::instance())) << c.radius;
        const BoundingBoxRegion box = track.boundingBox();
        EXPECT_FALSE(box.isValid());
        EXPECT_EQ(box.min(), Position::invalid);
        EXPECT_EQ(box.max(), Position::invalid);
        EXPECT_EQ(track.area(), 0.0);
        EXPECT_EQ(track.center(), c.points.empty() ? Position::invalid : c.points.front());
        EXPECT_EQ(track.kind(), Region::kTrack);
    }
}

TEST_F(TrackRegionTest, OnePointHoldsTheDiscUpToTheRadius) {
    const TrackRegion track(100.0, std::vector<Position>{at(500, 500)});
    ASSERT_TRUE(track.isValid());
    struct Case {
        double east, north;
        bool inside;
    };
    const Case cases[] = {
        {500, 500, true},  {599, 500, true},  {601, 500, false}, {401, 500, true},
        {500, 599, true},  {500, 401, true},  {500, 399, false}, {569, 569, true},  // 97.6 m on the diagonal
        {572, 572, false},                                                            // 101.8 m, inside the box
    };
    for (const Case& c : cases) EXPECT_EQ(track.contains(at(c.east, c.north)), c.inside) << c.east << " " << c.north;
    EXPECT_EQ(track.center(), at(500, 500));
}

TEST_F(TrackRegionTest, SegmentsHoldTheirCorridor) {
    // An L: 1 km east, then 1 km north, 50 m either side.
    const TrackRegion track(50.0, std::vector<Position>{at(0, 0), at(1000, 0), at(1000, 1000)});
    ASSERT_TRUE(track.isValid());
    struct Case {
        double east, north;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},       {500, 40, true},   {500, -45, true},   {500, 60, false},
        {1030, 500, true},  // near the second segment only
        {960, 800, true},   {940, 800, false},
        {500, 500, false},  // inside the overall box, 500 m from either segment
        {-40, 0, true},     {1000, 1045, true}, {1000, 1060, false}, {1040, -40, false},  // 56.6 m beyond the corner
    };
    for (const Case& c : cases) EXPECT_EQ(track.contains(at(c.east, c.north)), c.inside) << c.east << " " << c.north;

    // The rectangle tests answer by segment boxes.
    EXPECT_TRUE(track.intersects(at(990, 490), at(1010, 510)));
    EXPECT_TRUE(track.intersects(BoundingBoxRegion(at(990, 490), at(1010, 510))));
    EXPECT_FALSE(track.intersects(at(490, 490), at(510, 510)));  // inside the box, off every segment box
    EXPECT_FALSE(track.intersects(at(2000, 2000), at(2100, 2100)));
    EXPECT_TRUE(track.intersects(PointRegion(at(1030, 500))));
    EXPECT_FALSE(track.intersects(PointRegion(at(500, 500))));
    EXPECT_TRUE(track.intersects(SphereRegion(at(500, 120), 100.0)));
    EXPECT_FALSE(track.intersects(SphereRegion(at(500, 500), 100.0)));
    EXPECT_TRUE(track.intersects(DummyRegion::instance()));

    // The box of all points grown by 50 m: 1.1 km square.
    const BoundingBoxRegion box = track.boundingBox();
    EXPECT_TRUE(box.contains(at(-45, -45)));
    EXPECT_TRUE(box.contains(at(1045, 1045)));
    EXPECT_FALSE(box.contains(at(-55, 500)));
    EXPECT_FALSE(box.contains(at(500, 1055)));
    EXPECT_NEAR(track.area(), 1100.0 * 1100.0, 1100.0 * 1100.0 * 0.01);
    EXPECT_EQ(track.center(), at(0, 0));
}

TEST_F(TrackRegionTest, EqualOnlyWithTheSamePointsInOrderAndRadius) {
    const std::vector<Position> forward = {at(0, 0), at(1000, 0), at(1000, 1000)};
    const std::vector<Position> backward(forward.rbegin(), forward.rend());
    const TrackRegion track(50.0, forward);
    EXPECT_TRUE(track.equals(TrackRegion(50.0, forward)));
    EXPECT_FALSE(track.equals(TrackRegion(50.0, backward)));
    EXPECT_FALSE(track.equals(TrackRegion(60.0, forward)));
    EXPECT_FALSE(track.equals(TrackRegion(0.0, forward)));  // not initialised
    EXPECT_FALSE(track.equals(TrackRegion(50.0, std::vector<Position>(forward.begin(), forward.begin() + 2))));
    EXPECT_FALSE(track.equals(track.boundingBox()));
    EXPECT_TRUE(TrackRegion(0.0, forward).equals(TrackRegion(0.0, forward)));

    const RegionPtr copy = track.clone();
    EXPECT_TRUE(copy->equals(track));
    EXPECT_TRUE(copy->contains(at(1030, 500)));
    EXPECT_FALSE(copy->contains(at(500, 500)));
}

class PointTextForm {
public:
    explicit PointTextForm(std::int32_t form) : saved_(routing::pointTextForm) { routing::pointTextForm = form; }
    ~PointTextForm() { routing::pointTextForm = saved_; }

private:
    std::int32_t saved_;
};

TEST(TrackRegionPrint, RawAndDegreeForms) {
    // (0, 45) and (90, -45) degrees.
    const std::vector<Position> points = {Position{0x80000000u, 0xC0000000u}, Position{0xC0000000u, 0x40000000u}};
    const TrackRegion track(250.0, points);
    {
        const PointTextForm raw(0);
        std::ostringstream out;
        track.print(out);
        EXPECT_EQ(out.str(), "Region(init=1), TrackRegion: r=250, points=kvdf[2147483648,3221225472],kvdf[3221225472,1073741824]");
        std::ostringstream none;
        TrackRegion(250.0, std::vector<Position>{}).print(none);
        EXPECT_EQ(none.str(), "Region(init=0), TrackRegion: r=250, points=");
    }
    const PointTextForm degrees(1);
    std::ostringstream out;
    track.print(out);
    out << '|';
    track.print(out);  // the points left the stream at six decimals
    EXPECT_EQ(out.str(),
              "Region(init=1), TrackRegion: r=250, points=deg[0.000000,45.000000],deg[90.000000,-45.000000]|"
              "Region(init=1), TrackRegion: r=250.000000, points=deg[0.000000,45.000000],deg[90.000000,-45.000000]");
}

}  // namespace
}  // namespace com::kest::quor::access
