#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "support/GeometryFixtures.h"
#include "toolkit/geo/GeometryUtils.h"

using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using com::kest::map::tarnel::geo::DoublePointPtr;
using com::kest::map::tarnel::geo::GeometryUtils;
using velmo::test::geo::bufferOf;
using velmo::test::geo::text;

namespace {

constexpr double kPi = 3.141592653589793;

struct DistanceCase {
    double lon1, lat1, lon2, lat2, metres;
};
struct DestinationCase {
    double lon, lat, bearing, metres, lon2, lat2;
};

// Made once with PROJ's geod (proj-bin 9.1.1) on the sphere of radius 6371009 m; its input lines
// are "lat1 lon1 lat2 lon2" and "lat lon azimuth metres":
//   geod +a=6371009 +es=0 -f %.12f -F %.6f -I < pairs.txt
//   geod +a=6371009 +es=0 -f %.12f -F %.6f < starts.txt
// geod brings longitudes into [-180, 180]; ours are not brought back, so the two destinations
// across 180 degrees carry geod's longitude moved by 360.
// lon1, lat1, lon2, lat2, metres
const DistanceCase kDistances[] = {
    {-53.335348, -11.170201, -53.322904, -11.277785, 12039.559186},
    {-165.27286, -13.034783, -165.509053, -12.56921, 57757.891608},
    {-6.641, 7.470044, -6.573432, 7.200091, 30928.554499},
    {8.377055, -22.546862, 8.251222, -22.35926, 24543.345218},
    {36.351218, 9.24647, 36.691842, 9.661424, 59370.332567},
    {-167.299587, -26.57151, -167.259459, -26.818675, 27771.138580},
    {53.571052, 60.97787, 153.725002, 55.300094, 5328012.109871},
    {-101.320592, 39.068637, 98.306888, 16.744827, 13481788.947162},
    {62.947658, -34.189069, 98.25693, -41.762727, 3182958.149965},
    {19.895773, -38.14565, 11.76638, -73.582432, 3964873.241987},
    {-67.605608, 44.746292, -86.312247, 36.833769, 1797792.301324},
    {107.86127, 17.015175, 45.866586, -46.866195, 9411396.838766},
    {-5.256434, 73.974969, 174.731924, 9.286888, 10756805.874128},
    {-20.20091, 76.980404, 16.917346, 48.693139, 3529221.498968},
    {-150.200679, -37.480012, 112.556261, 7.498327, 11151569.193531},
    {101.640931, -10.301933, 150.652773, -74.690937, 7777872.628371},
    {-84.595161, 23.086682, 6.107915, 27.85764, 8898181.796939},
    {-10.14839, 33.309733, 107.451337, -29.60111, 14170551.710759},
    {0, 0, 1, 0, 111195.083724},
    {10, 50, 10, 51, 111195.083724},
};
// lon, lat, bearing (degrees), metres along the great circle; the longitude and latitude reached
const DestinationCase kDestinations[] = {
    {-171.040448, -38.547067, 124.547167, 1987594.763, -149.358590019087, -46.820118106563},
    {164.017075, 28.768312, 63.603875, 1841937.596, 182.163435281649, 34.917731990365},  // across 180: geod's -177.836564718351 + 360
    {-133.220291, -54.50102, 282.637213, 688175.656, -143.221698922412, -52.720012931970},
    {-38.53489, -34.970224, 0.162683, 244839.371, -38.527456710628, -32.768342394859},
    {-154.955102, -71.891759, 15.013875, 362440.329, -152.628355049226, -68.727328687797},
    {4.173582, -1.352511, 281.910123, 1623397.786, -10.111127362097, 1.671200444197},
    {10.122408, 9.540832, 3.595444, 147783.436, 10.207268435759, 10.867251854297},
    {120.206707, 63.278545, 121.80334, 1734192.669, 142.415205264087, 52.807307520602},
    {135.159354, -39.824811, 22.04465, 246383.659, 136.211179574340, -37.766205761762},
    {-147.285234, -66.916197, 197.228049, 478312.013, -151.194704017913, -70.984354241115},
    {141.940219, 5.233098, 197.974173, 1524879.107, 137.705533531789, -7.813570882082},
    {42.597458, 73.446519, 29.05314, 982558.824, 68.617711573573, 80.209473120088},
    {20.234782, 67.985476, 148.852028, 707549.957, 27.331381630981, 62.352979438016},
    {-70.5932, 51.643754, 176.131849, 279390.183, -70.334206160431, 49.136568222940},
    {168.557427, -57.44004, 166.05528, 1573735.607, 178.932464404677, -70.901779786121},
    {115.872124, -9.812561, 203.014733, 1526852.186, 110.111830011576, -22.385335862472},
    {-155.30344, 43.383726, 282.148161, 980455.498, -167.453756973656, 44.604365960651},
    {-138.141987, -38.232046, 286.650529, 333918.574, -141.760310089643, -37.315728759101},
    {179.5, 10.0, 90.0, 300000.0, 182.239518479852, 9.988801760519},  // across 180: geod's -177.760481520148 + 360
    {-179.5, -20.0, 270.0, 250000.0, -181.892429165218, -19.983947443017},  // across 180: geod's 178.107570834782 - 360
};

DoublePointPtr point(double x, double y) { return new DoublePoint(x, y); }

}  // namespace

TEST(GeometryUtilsTest, AnglesAndConversions) {
    EXPECT_EQ(GeometryUtils::angle(0, 0), 0);
    EXPECT_EQ(GeometryUtils::angle(-1, 0), kPi);
    EXPECT_EQ(GeometryUtils::angle(0, -1), 2 * kPi - kPi / 2);
    EXPECT_NEAR(GeometryUtils::angle(1, 1), kPi / 4, 1e-15);
    EXPECT_EQ(GeometryUtils::angle(2, 0), 0);
    EXPECT_NEAR(GeometryUtils::angle(1, -1e-300), 2 * kPi, 1e-15);
    EXPECT_NEAR(GeometryUtils::normalizeAngle(-kPi / 2), 3 * kPi / 2, 1e-15);
    EXPECT_NEAR(GeometryUtils::normalizeAngle(5 * kPi), kPi, 1e-14);
    EXPECT_EQ(GeometryUtils::normalizeAngle(1), 1);
    EXPECT_EQ(GeometryUtils::toRadians(180), kPi);
    EXPECT_EQ(GeometryUtils::toDegrees(kPi), 180);
    EXPECT_EQ(GeometryUtils::earthRadius(), 6371009.0);
    EXPECT_EQ(GeometryUtils::getMetresPerDegree(), 111195.08372419141);
}

TEST(GeometryUtilsTest, GreatCircleDistancesAgreeWithGeod) {
    EXPECT_NEAR(GeometryUtils::distance(0, 0, 1, 0), 6371009.0 * kPi / 180, 1e-12 * 111195.08);
    EXPECT_EQ(GeometryUtils::distance(8.5, 47.3, 8.5, 47.3), 0);
    for (const DistanceCase& c : kDistances) {
        SCOPED_TRACE(c.metres);
        EXPECT_NEAR(GeometryUtils::distance(c.lon1, c.lat1, c.lon2, c.lat2), c.metres, 1e-9 * c.metres);
        EXPECT_NEAR(GeometryUtils::distance(c.lon2, c.lat2, c.lon1, c.lat1), c.metres, 1e-9 * c.metres);
        EXPECT_NEAR(GeometryUtils::centralAngleDegrees(c.lon1, c.lat1, c.lon2, c.lat2) * 6371009.0, c.metres,
                    1e-9 * c.metres);
    }
}

TEST(GeometryUtilsTest, DestinationsAgreeWithGeod) {
    for (const DestinationCase& c : kDestinations) {
        SCOPED_TRACE(c.metres);
        const DoublePointPtr out(new DoublePoint());
        const double lon = GeometryUtils::destinationDegrees(c.lon, c.lat, c.bearing, c.metres / 6371009.0, out);
        EXPECT_EQ(lon, out->x);
        EXPECT_NEAR(out->x, c.lon2, 1e-9 * std::fabs(c.lon2));
        EXPECT_NEAR(out->y, c.lat2, 1e-9 * std::fmax(1, std::fabs(c.lat2)));
    }
    // In radians: a quarter of the equator eastwards.
    const DoublePointPtr out(new DoublePoint());
    EXPECT_NEAR(GeometryUtils::destination(0, 0, kPi / 2, kPi / 2, out), kPi / 2, 1e-15);
    EXPECT_NEAR(out->y, 0, 1e-15);
}

TEST(GeometryUtilsTest, DistanceToSegment) {
    struct Case {
        const char* name;
        double ax, ay, bx, by, px, py, expected;
    };
    const Case cases[] = {
        {"foot inside", 0, 0, 10, 0, 5, 3, 3},
        {"foot at the far end", 0, 0, 10, 0, 10, -2, 2},
        {"on the segment", 0, 0, 10, 10, 4, 4, 0},
        {"beyond a", 0, 0, 10, 0, -3, 4, 5},
        {"beyond b", 0, 0, 10, 0, 13, 4, 5},
        {"slanted, foot inside", 0, 0, 3, 4, 4, -3, 5},
        {"zero length", 1, 1, 1, 1, 4, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(GeometryUtils::distanceToSegment(c.ax, c.ay, c.bx, c.by, c.px, c.py), c.expected) << c.name;
    }
    EXPECT_EQ(GeometryUtils::euclideanDistance(1, 2, 4, 6), 5);
}

// The arrays, not size, limit the walk: points beyond size count.
TEST(GeometryUtilsTest, PolylineLength) {
    const DoublePointBufferPtr b = bufferOf({{0, 0}, {3, 4}, {3, 0}, {6, 4}});
    ASSERT_EQ(b->x->length, 4);
    b->size = 2;
    struct Case {
        std::int32_t from, end;
        double expected;
    };
    const Case cases[] = {
        {0, 100, 14}, {0, 4, 14}, {0, 2, 5}, {1, 3, 4}, {-5, 3, 9}, {0, 1, 0}, {3, 4, 0}, {7, 9, 0}, {2, -1, 0},
        {0, std::numeric_limits<std::int32_t>::max(), 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GeometryUtils::polylineLength(b, c.from, c.end), c.expected) << c.from << ", " << c.end;
    }
    EXPECT_EQ(GeometryUtils::polylineLength(DoublePointBufferPtr(new com::kest::map::tarnel::geo::DoublePointBuffer()), 0, 5),
              0);
}

TEST(GeometryUtilsTest, PointAtDistance) {
    struct Case {
        const char* name;
        velmo::test::geo::Points points;
        std::int32_t from, count;
        double dist;
        std::int32_t index;
        double x, y, dx, dy;  // out and direction; direction starts at (7, 7)
    };
    const velmo::test::geo::Points corner = {{0, 0}, {10, 0}, {10, 10}};
    const Case cases[] = {
        {"inside the first segment", corner, 0, 3, 5, 0, 5, 0, 1, 0},
        {"exactly at the vertex", corner, 0, 3, 10, 0, 10, 0, 1, 0},
        {"inside the second segment", corner, 0, 3, 15, 1, 10, 5, 0, 1},
        {"beyond the end", corner, 0, 3, 25, 2, 10, 10, 0, 1},
        {"from the second point", corner, 1, 3, 4, 1, 10, 4, 0, 1},
        {"count cut to the arrays", corner, 0, 50, 25, 2, 10, 10, 0, 1},
        {"negative from starts at 0", corner, -3, 3, 5, 0, 5, 0, 1, 0},
        {"single point", {{2, 3}}, 0, 1, 5, 0, 2, 3, 7, 7},
        {"zero-length segment reached", {{0, 0}, {0, 0}, {5, 0}}, 0, 3, 0, 0, 0, 0, 7, 7},
        {"zero-length segment passed", {{0, 0}, {0, 0}, {5, 0}}, 0, 3, 3, 1, 3, 0, 1, 0},
        {"zero-length last segment beyond the end", {{0, 0}, {4, 0}, {4, 0}}, 0, 3, 5, 2, 4, 0, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DoublePointPtr out(new DoublePoint(-1, -1));
        const DoublePointPtr direction(new DoublePoint(7, 7));
        EXPECT_EQ(GeometryUtils::pointAtDistance(bufferOf(c.points), c.from, c.count, c.dist, out, direction), c.index);
        EXPECT_DOUBLE_EQ(out->x, c.x);
        EXPECT_DOUBLE_EQ(out->y, c.y);
        EXPECT_DOUBLE_EQ(direction->x, c.dx);
        EXPECT_DOUBLE_EQ(direction->y, c.dy);
    }
    // Without a direction; without points nothing is read and out stays.
    const DoublePointPtr out(new DoublePoint(-1, -1));
    EXPECT_EQ(GeometryUtils::pointAtDistance(bufferOf(corner), 0, 3, 12, out, DoublePointPtr()), 1);
    EXPECT_EQ(text(out), "(10,2)");
    EXPECT_EQ(GeometryUtils::pointAtDistance(bufferOf({}), 0, 3, 1, out, DoublePointPtr()), -1);
    EXPECT_EQ(text(out), "(10,2)");
}

// The crossings come in the order from a to b, in absolute coordinates.
TEST(GeometryUtilsTest, IntersectCircle) {
    const double h = std::sqrt(0.75);
    const double u = 2 / std::sqrt(5.0), v = 1 / std::sqrt(5.0);
    struct Case {
        const char* name;
        double cx, cy, radius, ax, ay, bx, by;
        std::int32_t crossings;
        double a2x, a2y, b2x, b2y;  // a and b afterwards
    };
    const Case cases[] = {
        {"horizontal", 0, 0, 1, -2, 0.5, 2, 0.5, 2, -h, 0.5, h, 0.5},
        {"horizontal reversed", 0, 0, 1, 2, 0.5, -2, 0.5, 2, h, 0.5, -h, 0.5},
        {"vertical", 0, 0, 1, 0.5, -2, 0.5, 2, 2, 0.5, -h, 0.5, h},
        {"vertical reversed", 0, 0, 1, 0.5, 2, 0.5, -2, 2, 0.5, h, 0.5, -h},
        {"diagonal", 0, 0, 1, -2, -1, 2, 1, 2, -u, -v, u, v},
        {"diagonal reversed", 0, 0, 1, 2, 1, -2, -1, 2, u, v, -u, -v},
        {"tangent", 0, 0, 1, -2, 1, 2, 1, 2, 0, 1, 0, 1},
        {"a inside", 0, 0, 1, 0, 0, 2, 0, 1, 1, 0, 2, 0},
        {"b inside", 0, 0, 1, 2, 0, 0, 0, 1, 1, 0, 0, 0},
        {"both inside", 0, 0, 1, -0.5, 0, 0.5, 0, 0, -0.5, 0, 0.5, 0},
        {"line crosses outside the segment", 0, 0, 1, 2, 2, 3, 3, 0, 2, 2, 3, 3},
        {"line misses", 0, 0, 1, 2, -5, 2, 5, 0, 2, -5, 2, 5},
        {"zero length", 0, 0, 1, 0.5, 0.5, 0.5, 0.5, 0, 0.5, 0.5, 0.5, 0.5},
        {"zero length on the circle", 0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0},
        {"centre elsewhere", 10, 20, 2, 7, 20, 13, 20, 2, 8, 20, 12, 20},
        {"negative radius", 10, 20, -2, 10, 16, 10, 24, 2, 10, 18, 10, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DoublePointPtr a = point(c.ax, c.ay), b = point(c.bx, c.by);
        EXPECT_EQ(GeometryUtils::intersectCircle(point(c.cx, c.cy), c.radius, a, b), c.crossings);
        EXPECT_NEAR(a->x, c.a2x, 1e-15);
        EXPECT_NEAR(a->y, c.a2y, 1e-15);
        EXPECT_NEAR(b->x, c.b2x, 1e-15);
        EXPECT_NEAR(b->y, c.b2y, 1e-15);
    }
}

TEST(GeometryUtilsTest, ArcCosineTable) {
    const auto& table = GeometryUtils::table();
    ASSERT_EQ(table->length, 513);
    EXPECT_EQ(table.get(), GeometryUtils::table().get());
    for (const std::int32_t i : {0, 1, 128, 256, 511, 512}) {
        EXPECT_EQ(table->data[i], std::acos((i - 256) / 256.0)) << i;
    }
    EXPECT_EQ(table->data[0], kPi);
    EXPECT_EQ(table->data[512], 0);
}
