// Points through the C functions: WGS84 in and out, projected coordinates against PROJ's cs2cs, and
// the failure answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "support/ProjectionReference.h"

namespace {

// Degrees that lonLatToEngine truncates to exactly these engine words: the middle of each word's
// interval, by the documented scale of 4294967295.
double longitudeOfWord(std::uint32_t x) { return (x + 0.5) / 4294967295.0 * 360.0 - 180.0; }
double latitudeOfWord(std::uint32_t y) { return (y + 0.5) / 4294967295.0 * 180.0 - 90.0; }
// The way back uses 2^32.
double wordLongitude(std::uint32_t x) { return x * (360.0 / 4294967296.0) - 180.0; }
double wordLatitude(std::uint32_t y) { return y * (180.0 / 4294967296.0) - 90.0; }

struct PointGuard {
    QUOR_Point* p = QUOR_pointNew();
    ~PointGuard() { QUOR_pointFree(p); }
};

TEST(PointApi, Wgs84RoundTrips) {
    struct Case {
        double lon, lat, x, y;
    };
    // Values by the coordinate rules: in with 4294967295 and truncation, out with 2^32.
    const Case cases[] = {
        {0.0, 0.0, -8.381903171539307e-08, -4.190951585769653e-08},
        {180.0, 90.0, 179.99999991618097, 89.99999995809048},
        {-180.0, -90.0, -180.0, -90.0},
        {200.0, -100.0, 179.99999991618097, -90.0},
    };
    PointGuard point;
    ASSERT_NE(point.p, nullptr);
    for (const Case& c : cases) {
        ASSERT_TRUE(QUOR_pointSetCoordinates(point.p, c.lon, c.lat, 0.0)) << c.lon;
        EXPECT_DOUBLE_EQ(QUOR_pointX(point.p), c.x) << c.lon;
        EXPECT_DOUBLE_EQ(QUOR_pointY(point.p), c.y) << c.lat;
    }
}

// A hostile host's numbers: NaN reads as 0 by the saturating conversion, infinities clamp to the
// ends of the range; the point takes them and answers by the 2^32 rule.
TEST(PointApi, NaNAndInfiniteCoordinatesClamp) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double lon, lat, z, x, y;
    };
    const Case cases[] = {
        {nan, nan, nan, -180.0, -90.0},
        {inf, inf, 0.0, 179.99999991618097, 89.99999995809048},
        {-inf, -inf, inf, -180.0, -90.0},
        {inf, nan, -inf, 179.99999991618097, -90.0},
    };
    PointGuard point;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lon << " " << c.lat << " " << c.z);
        ASSERT_TRUE(QUOR_pointSetCoordinates(point.p, c.lon, c.lat, c.z));
        EXPECT_EQ(QUOR_pointX(point.p), c.x);
        EXPECT_EQ(QUOR_pointY(point.p), c.y);
    }
}

TEST(PointApi, NewPointReadsTheInvalidPosition) {
    // x 0xFFFFFFFF, y 0x446536B1 by the 2^32 rule.
    const double lon = 179.99999991618097, lat = -41.909508439712226;
    PointGuard first;
    EXPECT_DOUBLE_EQ(QUOR_pointX(first.p), lon);
    EXPECT_DOUBLE_EQ(QUOR_pointY(first.p), lat);
    PointGuard other;
    ASSERT_TRUE(QUOR_pointSetCoordinates(other.p, 10.0, 50.0, 0.0));
    EXPECT_NEAR(QUOR_pointX(other.p), 10.0, 1e-6);
    ASSERT_TRUE(QUOR_pointSetOutputProjection("EPSG:25832"));
    ASSERT_TRUE(QUOR_pointSetOutputProjection(nullptr));
    PointGuard second;
    EXPECT_DOUBLE_EQ(QUOR_pointX(second.p), lon);
    EXPECT_DOUBLE_EQ(QUOR_pointY(second.p), lat);
}

TEST(PointApi, ProjectedOutputAndInputMatchCs2cs) {
    const velmo::test::ForwardConversion& out = velmo::test::kForward0[0];
    PointGuard point;
    ASSERT_TRUE(QUOR_pointSetCoordinates(point.p, longitudeOfWord(out.x), latitudeOfWord(out.y), 0.0));
    ASSERT_TRUE(QUOR_pointSetOutputProjection("EPSG:25832"));
    EXPECT_NEAR(QUOR_pointX(point.p), out.outX, 1e-3);
    EXPECT_NEAR(QUOR_pointY(point.p), out.outY, 1e-3);
    ASSERT_TRUE(QUOR_pointSetOutputProjection(nullptr));

    const velmo::test::InverseConversion& in = velmo::test::kInverse0[1];
    ASSERT_TRUE(QUOR_pointSetInputProjection("EPSG:25832"));
    ASSERT_TRUE(QUOR_pointSetCoordinates(point.p, in.x, in.y, in.z));
    EXPECT_NEAR(QUOR_pointX(point.p), wordLongitude(in.outX), 1e-6);
    EXPECT_NEAR(QUOR_pointY(point.p), wordLatitude(in.outY), 1e-6);
}

TEST(PointApi, RejectedProjectionGivesDegreesAgain) {
    PointGuard point;
    ASSERT_TRUE(QUOR_pointSetCoordinates(point.p, 10.0, 50.0, 0.0));
    ASSERT_TRUE(QUOR_pointSetOutputProjection("EPSG:25832"));
    EXPECT_GT(QUOR_pointX(point.p), 1000.0);
    EXPECT_FALSE(QUOR_pointSetOutputProjection("+proj=nosuch"));
    EXPECT_NEAR(QUOR_pointX(point.p), 10.0, 1e-6);
    EXPECT_NEAR(QUOR_pointY(point.p), 50.0, 1e-6);
    EXPECT_FALSE(QUOR_pointSetInputProjection("+proj=nosuch"));
    ASSERT_TRUE(QUOR_pointSetCoordinates(point.p, 11.0, 51.0, 0.0));
    EXPECT_NEAR(QUOR_pointX(point.p), 11.0, 1e-6);
}

TEST(PointApi, FailingInverseLeavesThePoint) {
    PointGuard point;
    ASSERT_TRUE(QUOR_pointSetCoordinates(point.p, 10.0, 50.0, 0.0));
    ASSERT_TRUE(QUOR_pointSetInputProjection(velmo::test::kOrthographic));
    EXPECT_FALSE(QUOR_pointSetCoordinates(point.p, velmo::test::kBeyondDisc, velmo::test::kBeyondDisc, 0.0));
    EXPECT_NEAR(QUOR_pointX(point.p), 10.0, 1e-6);
    EXPECT_NEAR(QUOR_pointY(point.p), 50.0, 1e-6);
}

// An exit handler registered before the first handle was issued runs after the function-local
// statics made since; the library's record of issued handles must still answer then.
QUOR_Point* pointAtExit = nullptr;

void readPointAtExit() {
    // The invalid position's longitude, not the 0.0 of a handle the library does not know.
    std::_Exit(QUOR_pointX(pointAtExit) == 179.99999991618097 ? 7 : 8);
}

TEST(PointApiDeathTest, IssuedHandlesAreKnownWhileTheProcessExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(readPointAtExit);
            pointAtExit = QUOR_pointNew();
            std::exit(0);
        },
        ::testing::ExitedWithCode(7), "");
}

}  // namespace
