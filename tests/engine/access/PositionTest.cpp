#include "engine/access/Position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace com::kest::quor::access {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::uint32_t kEquator = 0x80000000u;

TEST(Position, InvalidAndEquality) {
    EXPECT_EQ(Position::invalid.x, 0xFFFFFFFFu);
    EXPECT_EQ(Position::invalid.y, 1147483825u);
    EXPECT_TRUE((Position{1, 2} == Position{1, 2}));
    EXPECT_FALSE((Position{1, 2} == Position{2, 1}));
    EXPECT_EQ(metersPerGlobe, 40034194.83063774);
}

TEST(Position, LonLatToEngine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double lon, lat;
        std::uint32_t x, y;
    };
    // Rows after the first group computed with Python: int(((v + half) * (1 / (2 * half))) * 4294967295.0).
    const Case cases[] = {
        {0.0, 0.0, 0x7FFFFFFFu, 0x7FFFFFFFu},
        {13.4, 52.5, 0x89876542u, 0xCAAAAAA9u},
        {-180.0, -90.0, 0u, 0u},
        {180.0, 90.0, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {500.0, 1e300, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {-1e9, -91.0, 0u, 0u},
        {179.9999999, 0.0, 0xFFFFFFFDu, 0x7FFFFFFFu},
        {nan, nan, 0u, 0u},
        {-122.4194, 37.7749, 0x28F23A74u, 0xB5B96BDEu},
        {151.2093, -33.8688, 0xEB86D020u, 0x4FD4BF09u},
        {-0.0001, 0.0001, 0x7FFFFB56u, 0x80000951u},
        {100.5, -89.99999, 0xC7777776u, 0x000000EEu},
    };
    for (const Case& c : cases) {
        Position p = lonLatToEngine(c.lon, c.lat);
        EXPECT_EQ(p.x, c.x) << c.lon;
        EXPECT_EQ(p.y, c.y) << c.lat;
    }
}

TEST(Position, MetricScale) {
    EXPECT_EQ(metersToEngine(1000.0), 107282u);
    EXPECT_EQ(metersToEngine(0.0), 0u);
    EXPECT_EQ(metersToEngine(-5.0), 0u);
    EXPECT_EQ(metersToEngine(1e12), 0xFFFFFFFFu);
    EXPECT_EQ(engineToMeters(0x80000000u), 20017097.419979464);  // Python
    EXPECT_EQ(engineToMeters(0), 0.0);
}

TEST(Position, CosLatitudeTable) {
    struct Row {
        std::uint32_t i, value;
    };
    // The first five from the formula's stated rows, the rest computed with Python:
    // int(4294967295 * cos(radians(i * 1048575 * 180 / 4294967295 - 90))).
    const Row rows[] = {{0, 0u},       {1, 3294195u},     {1024, 3036998225u}, {2048, 4294967294u},
                        {4095, 3307060u}, {100, 329096665u}, {777, 2410748149u},  {3000, 3200005106u},
                        {3333, 2372452064u}};
    for (const Row& r : rows) EXPECT_EQ(cosLatitudeTable[r.i], r.value) << r.i;
}

TEST(Position, AxisDistances) {
    Position a{1000, kEquator};
    Position b{3000, kEquator + 4000};
    const double unit = metersPerGlobe / 4294967295.0;
    EXPECT_NEAR(distanceXMeters(a, b), 2000 * unit, 1e-9);
    EXPECT_NEAR(distanceYMeters(a, b), 2000 * unit, 1e-9);
    EXPECT_NEAR(squaredDistance(a, b), 2 * (2000 * unit) * (2000 * unit), 1e-6);
    // Across the date line: 2 units the short way; Python gives 0.018642374705504127.
    Position west{1, kEquator};
    Position east{0xFFFFFFFEu, kEquator};
    EXPECT_DOUBLE_EQ(distanceXMeters(west, east), 0.018642374705504127);
    // Only the first argument's latitude counts.
    Position pole{5000, 0};
    EXPECT_EQ(distanceXMeters(pole, a), 0.0);
    EXPECT_GT(distanceXMeters(a, pole), 0.0);
}

TEST(PackedDistance, YAxis) {
    // Half the y difference, squared while it fits in 27 bits.
    EXPECT_EQ(packedDistanceY({0, 0}, {0, 23170}), 11585u * 11585u);
    EXPECT_EQ(packedDistanceY({0, 23172}, {0, 0}), (5793u * 5793u) | (1u << 27));
    EXPECT_EQ(packedDistanceY({5, 5}, {9, 5}), 0u);
    // The full range: 0x7FFFFFFF halved 18 times is 8191.
    EXPECT_EQ(packedDistanceY({0, 0}, {0, 0xFFFFFFFFu}), (8191u * 8191u) | (18u << 27));
}

TEST(PackedDistance, XAxis) {
    // Equator: c = 4294967294, d = 1000: (1000 * 0xFFFF) >> 16 = 999, no higher terms.
    EXPECT_EQ(packedDistanceX({0, kEquator}, {1000, kEquator}), 998001u);
    // Across the date line d = 0xFFFFFFFF - 0xFFFFFFFD = 2, and (2 * 0xFFFF) >> 16 = 1.
    EXPECT_EQ(packedDistanceX({1, kEquator}, {0xFFFFFFFEu, kEquator}), 1u);
    // At the pole the table entry is 0.
    EXPECT_EQ(packedDistanceX({0, 0}, {0x40000000u, 0}), 0u);
}

TEST(PackedDistance, Add) {
    struct Case {
        PackedDistance a, b, sum;
    };
    const Case cases[] = {
        {0x7FFFFFFu, 0x7FFFFFFu, 0xBFFFFFFu},
        {100u, 23u, 123u},
        {(16u << 27) | 5u, 0x7FFFFFFu, (16u << 27) | 5u},   // exponent gap 16: the smaller vanishes
        {0x7FFFFFFu, (20u << 27) | 77u, (20u << 27) | 77u},
        {(1u << 27) | 4u, 16u, (1u << 27) | 8u},              // 16 >> 2
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0x3FFFFFFu},                // exponent 31 carries out of the word
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packedDistanceAdd(c.a, c.b), c.sum) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(packedDistanceAdd(c.b, c.a), c.sum);
    }
}

TEST(PackedDistance, Sqrt) {
    EXPECT_EQ(packedDistanceSqrt(0xFFFFFFFFu), 0x80000000u);
    EXPECT_EQ(engineToMeters(packedDistanceSqrt(0xFFFFFFFFu)), 20017097.419979464);
    EXPECT_EQ(packedDistanceSqrt(0), 0u);
    EXPECT_EQ(packedDistanceSqrt(11585u * 11585u), 11585u);
    EXPECT_EQ(packedDistanceSqrt(11585u * 11585u - 1), 11584u);
    EXPECT_EQ(packedDistanceSqrt((5793u * 5793u) | (1u << 27)), 11586u);
    EXPECT_EQ(packedDistanceSqrt(packedDistance({0, kEquator}, {0, kEquator + 2000})), 1000u);
}

TEST(PackedDistance, SqrtIsTheIntegerRootOfEveryMantissaShiftedByTheExponent) {
    // Every 27-bit mantissa: r * r <= m < (r + 1) * (r + 1).
    std::uint64_t wrong = 0;
    for (std::uint32_t m = 0; m < (1u << 27); ++m) {
        const std::uint64_t r = packedDistanceSqrt(m);
        if (r * r > m || (r + 1) * (r + 1) <= m) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    // The root is shifted by the exponent, within 32 bits.
    for (std::uint32_t e = 0; e < 32; ++e) {
        for (const std::uint32_t m : {0u, 1u, 3u, 4u, 0x7FFFFFFu, 11585u * 11585u - 1}) {
            std::uint64_t r = 0;
            while ((r + 1) * (r + 1) <= m) ++r;
            EXPECT_EQ(packedDistanceSqrt((e << 27) | m), static_cast<std::uint32_t>(r << e)) << e << " " << m;
        }
    }
}

TEST(Geometry, CrossDistanceAndAdd) {
    EXPECT_EQ(crossDistance({0, 0}, {0x80000000u, 5}), 5u);
    EXPECT_EQ(crossDistance({0, 0}, {0xFFFFFFFFu, 0x7FFFFFFFu}), 1u);  // 2^32 - d
    EXPECT_EQ(crossDistance({10, 10}, {13, 30}), 3u);
    EXPECT_EQ(addPositions({0xFFFFFFFFu, 5}, {2, 0xFFFFFFFEu}), (Position{1, 3}));
}

TEST(Geometry, DirectionAngleQuadrants) {
    const Position a{kEquator, kEquator};
    // t for the diagonals computed with Python from the metric distances: asin(dy / s).
    const double t = 0.7853981633974484;
    struct Case {
        std::int64_t dx, dy;
        double angle;
    };
    const Case cases[] = {
        {1000, 0, 0.0},         {1000, 2000, t},          {0, 2000, kPi / 2},       {-1000, 2000, kPi - t},
        {-1000, 0, kPi},        {-1000, -2000, kPi + t},  {0, -2000, 3 * kPi / 2},  {1000, -2000, 2 * kPi - t},
    };
    for (const Case& c : cases) {
        Position b{static_cast<std::uint32_t>(a.x + c.dx), static_cast<std::uint32_t>(a.y + c.dy)};
        EXPECT_NEAR(directionAngle(a, b), c.angle, 1e-12) << c.dx << " " << c.dy;
    }
    EXPECT_EQ(directionAngle(a, a), 0.0);
    // Across the date line the raw comparison points west, the long way round.
    EXPECT_EQ(directionAngle({0xFFFFFFFEu, kEquator}, {1, kEquator}), kPi);
    // Two distinct points of the south pole are 0 m apart.
    EXPECT_EQ(directionAngle({0, 0}, {5, 0}), 0.0);
}

TEST(Geometry, TurnAngle) {
    const Position a{kEquator, kEquator};
    const Position b{kEquator + 1000, kEquator};
    EXPECT_EQ(turnAngle(a, b, {kEquator + 2000, kEquator}), kPi);
    EXPECT_FALSE(turnAngleExceedsPi(a, b, {kEquator + 2000, kEquator}));
    const Position left{kEquator + 1000, kEquator + 2000};
    const Position right{kEquator + 1000, kEquator - 2000};
    EXPECT_NEAR(turnAngle(a, b, left), 1.5 * kPi, 1e-12);
    EXPECT_TRUE(turnAngleExceedsPi(a, b, left));
    EXPECT_NEAR(turnAngle(a, b, right), 0.5 * kPi, 1e-12);
    EXPECT_FALSE(turnAngleExceedsPi(a, b, right));
}

TEST(Geometry, PointAtPercent) {
    const Position a{0, 0};
    const Position b{0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(pointAtPercent(a, b, 0.0), a);
    EXPECT_EQ(pointAtPercent(a, b, 100.0), b);
    EXPECT_EQ(pointAtPercent(a, b, 50.0), (Position{0x7FFFFFFFu, 0x7FFFFFFFu}));  // trunc(-2147483647.5)
    EXPECT_EQ(pointAtPercent(b, a, 100.0), a);
    EXPECT_EQ(pointAtPercent({100, 100}, {200, 300}, 25.0), (Position{125, 150}));
}

TEST(Geometry, PointAlongSegment) {
    const Position a{kEquator, kEquator};
    const Position b{kEquator, kEquator + 2000};
    const double length = std::sqrt(squaredDistance(a, b));
    EXPECT_EQ(pointAlongSegment(a, b, length / 2), (Position{kEquator, kEquator + 1000}));
    EXPECT_EQ(pointAlongSegment(a, a, 10.0), a);
    EXPECT_EQ(pointAlongSegment({0, 0}, {5, 0}, 10.0), (Position{0, 0}));
}

TEST(Geometry, NearestPointOnSegment) {
    const Position a{kEquator, kEquator};
    const Position b{kEquator + 1000, kEquator};
    Position out{};

    EXPECT_EQ(nearestPointOnSegment(a, a, b, out), 0u);
    EXPECT_EQ(out, a);
    EXPECT_EQ(nearestPointOnSegment(b, a, b, out), 0u);
    EXPECT_EQ(out, b);

    const Position beyond{kEquator + 2000, kEquator + 200};  // obtuse angle at b
    EXPECT_EQ(nearestPointOnSegment(beyond, a, b, out), packedDistance(beyond, b));
    EXPECT_EQ(out, b);
    const Position before{kEquator - 700, kEquator};
    EXPECT_EQ(nearestPointOnSegment(before, a, b, out), packedDistance(before, a));
    EXPECT_EQ(out, a);

    const Position p{kEquator + 300, kEquator + 400};
    EXPECT_EQ(nearestPointOnSegment(p, a, a, out), packedDistance(p, a));
    EXPECT_EQ(out, a);

    // Equal distances to both ends: the midpoint, with the odd halves rounded up.
    const Position above{kEquator + 500, kEquator + 600};
    PackedDistance toMid = nearestPointOnSegment(above, a, b, out);
    EXPECT_EQ(out, (Position{kEquator + 500, kEquator}));
    EXPECT_EQ(toMid, 300u * 300u);

    // Inside the segment: bisection ends within a few units of the foot point (300, 0).
    PackedDistance d = nearestPointOnSegment(p, a, b, out);
    EXPECT_EQ(d, packedDistance(p, out));
    EXPECT_EQ(out.y, kEquator);
    EXPECT_NEAR(static_cast<double>(out.x) - kEquator, 300.0, 4.0);
}

// Linear length in x units of a packed distance (mantissa m, exponent e stand for sqrt(m) 2^e).
double linear(PackedDistance d) { return std::sqrt(static_cast<double>(d & 0x7FFFFFFu)) * std::ldexp(1.0, static_cast<int>(d >> 27)); }

// The packed distance of a pure y difference by the packing rule: half the difference, halved
// further while above 11585, squared, with the halvings as exponent.
PackedDistance packedY(std::uint32_t dy) {
    std::uint32_t d = dy >> 1, k = 0;
    while (d > 11585) {
        d >>= 1;
        ++k;
    }
    return d * d | k << 27;
}

// A point near a horizontal segment whose perpendicular foot lies on it: the nearest point is the
// foot, so the answer must lie within one quantum (2^e units) of |dy| / 2.
void expectNearFoot(const Position& p, const Position& a, const Position& b) {
    Position out{};
    const PackedDistance d = nearestPointOnSegment(p, a, b, out);
    const PackedDistance exact = packedY(p.y > a.y ? p.y - a.y : a.y - p.y);
    EXPECT_EQ(d, packedDistance(p, out));
    EXPECT_LE(linear(d), linear(exact) + std::ldexp(1.0, static_cast<int>(exact >> 27)))
        << "p " << p.x << "," << p.y << " on " << a.x << "-" << b.x << " at y " << a.y << ": " << out.x << "," << out.y;
}

TEST(Geometry, NearestPointOnSegmentIsTheFoot) {
    // A point above the quarter point ties the bisection's first probe (the middle) with the end:
    // the foot is 4000 y units, 2000 x units or 18.64 m below it, the middle 932 m away.
    const Position a{1000000000u, 2147483648u}, b{1000400000u, 2147483648u};
    const Position p{1000100000u, 2147487648u};
    Position out{};
    EXPECT_EQ(nearestPointOnSegment(p, a, b, out), 2000u * 2000u);
    EXPECT_EQ(out, (Position{1000100000u, 2147483648u}));
    EXPECT_EQ(nearestPointOnSegment(p, b, a, out), 2000u * 2000u);
    expectNearFoot(p, a, b);

    // Random points above and below horizontal segments of 1,000 to 4,000,000 units anywhere on
    // the globe, at most a segment length off it.
    std::mt19937 random(78);
    for (int n = 0; n < 20000; ++n) {
        const std::uint32_t length = std::uniform_int_distribution<std::uint32_t>(1000, 4000000)(random);
        const std::uint32_t ax = std::uniform_int_distribution<std::uint32_t>(0, 0xFFFFFFFFu - length)(random);
        const std::uint32_t y = std::uniform_int_distribution<std::uint32_t>(length, 0xFFFFFFFFu - length)(random);
        const std::uint32_t px = std::uniform_int_distribution<std::uint32_t>(ax, ax + length)(random);
        const std::uint32_t py = std::uniform_int_distribution<std::uint32_t>(y - length, y + length)(random);
        expectNearFoot({px, py}, {ax, y}, {ax + length, y});
        if (HasFailure()) break;
    }
}

TEST(EdgeLength, Decode) {
    // Table for 2 dimension bits, value shift 3, unit 0.5: (2^i - 1) * 8 * 0.5.
    const std::vector<double> table = {0.0, 4.0, 12.0, 28.0};
    EXPECT_EQ(decodeEdgeLength(table, 0.5, 2, 3), 18.0);
    EXPECT_EQ(decodeEdgeLength(table, 0.5, 0, 7), 3.5);
    EXPECT_EQ(decodeEdgeLength(table, 0.5, 3, 0xFFFFFFFFu), 28.0 + 8.0 * 4294967295.0 * 0.5);
    EXPECT_EQ(decodeEdgeLength(table, 0.5, 4, 3), 0.0);
    EXPECT_EQ(decodeEdgeLength({}, 0.5, 0, 3), 0.0);
}

}  // namespace
}  // namespace com::kest::quor::access
