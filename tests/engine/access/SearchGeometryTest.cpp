// Distances and sizes of rectangles and crosses, and the tile steps.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/access/TileStep.h"

namespace {

using namespace com::kest::quor::access;

BoundingBoxRegion box(std::uint32_t minX, std::uint32_t minY, std::uint32_t maxX, std::uint32_t maxY) {
    return BoundingBoxRegion::withCorners(true, {minX, minY}, {maxX, maxY});
}

TEST(BoundingBoxZone, AllNineZones) {
    const BoundingBoxRegion b = box(100, 200, 300, 400);
    const struct {
        Position p;
        std::int32_t zone;
    } cases[] = {
        {{50, 150}, 0}, {{50, 300}, 1}, {{50, 450}, 2},   {{200, 150}, 3}, {{200, 300}, 4},
        {{200, 450}, 5}, {{350, 150}, 6}, {{350, 300}, 7}, {{350, 450}, 8},
        // The bounds belong to the box.
        {{100, 200}, 4}, {{300, 400}, 4}, {{99, 401}, 2}, {{301, 199}, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(b.zoneOf(c.p), c.zone) << c.p.x << ", " << c.p.y;
    // No wrap-around: a box with min x above max x puts everything left of min x in column 0.
    const BoundingBoxRegion wrapping = box(0xF0000000u, 200, 0x10000000u, 400);
    EXPECT_EQ(wrapping.zoneOf({0x00000010u, 300}), 1);
    EXPECT_EQ(wrapping.zoneOf({0xF8000000u, 300}), 7);
}

TEST(BoundingBoxDistance, ByZone) {
    const std::uint32_t e = 0x80000000u;  // the equator
    const BoundingBoxRegion b = box(e, e, e + 100000, e + 50000);
    // Inside and on the bounds: 0.
    EXPECT_EQ(b.packedDistanceTo({e + 5, e + 5}), 0u);
    EXPECT_EQ(b.packedDistanceTo({e + 100000, e + 50000}), 0u);
    // Due south: the y distance to the bottom side.
    EXPECT_EQ(b.packedDistanceTo({e + 500, e - 30000}), packedDistanceY({e + 500, e - 30000}, {e, e}));
    EXPECT_EQ(b.packedDistanceTo({e + 500, e + 80000}), packedDistanceY({e + 500, e + 80000}, {e, e + 50000}));
    // Beside it: the nearer x distance.
    EXPECT_EQ(b.packedDistanceTo({e - 7000, e + 10}), packedDistanceX({e - 7000, e + 10}, {e, e}));
    EXPECT_EQ(b.packedDistanceTo({e + 107000, e + 10}), packedDistanceX({e + 107000, e + 10}, {e + 100000, e + 50000}));
    // South-west: the nearer bottom corner, x the shorter way round.
    const Position sw{e - 3000, e - 4000};
    EXPECT_EQ(b.packedDistanceTo(sw), packedDistance(sw, {e, e}));
    EXPECT_LT(packedDistance(sw, {e, e}), packedDistance(sw, {e + 100000, e}));
    // North-east: the nearer top corner.
    const Position ne{e + 100900, e + 50100};
    EXPECT_EQ(b.packedDistanceTo(ne), packedDistance(ne, {e + 100000, e + 50000}));
    // Round the ring: a box at the right edge of x and a point just past 0 reach each other through
    // corner 1, which is nearer than corner 0.
    const BoundingBoxRegion east = box(0xFFFF0000u, e, 0xFFFFFFF0u, e + 1000);
    const Position west{0x00000100u, e - 500};
    EXPECT_EQ(east.packedDistanceTo(west), packedDistance(west, {0xFFFFFFF0u, e}));
}

TEST(BoundingBoxDistance, WrappingAndDegenerateBoxesUseTheSides) {
    const std::uint32_t e = 0x80000000u;
    const BoundingBoxRegion wrapping = box(0xFFFFF000u, e, 0x00001000u, e + 4000);
    EXPECT_EQ(wrapping.packedDistanceTo({0x00000010u, e + 10}), 0u);
    EXPECT_EQ(wrapping.packedDistanceTo({0xFFFFF800u, e + 3999}), 0u);
    // Outside: the nearest of the four sides.
    const Position below{0x00000010u, e - 2000};
    PackedDistance best = 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        Position out;
        const PackedDistance d = nearestPointOnSegment(below, wrapping.corner(i), wrapping.corner((i + 1) % 4), out);
        best = d < best ? d : best;
    }
    EXPECT_EQ(wrapping.packedDistanceTo(below), best);
    EXPECT_NE(best, 0u);
    // Min x equal to max x takes the same route; its containment test spans every x.
    const BoundingBoxRegion line = box(5000, e, 5000, e + 100);
    EXPECT_EQ(line.packedDistanceTo({9000, e + 50}), 0u);
    const Position above{5000, e + 900};
    Position out;
    EXPECT_EQ(line.packedDistanceTo(above), nearestPointOnSegment(above, line.corner(2), line.corner(3), out));
}

TEST(BoundingBoxExtent, InMetresAndInUnits) {
    const std::uint32_t e = 0x80000000u;
    const BoundingBoxRegion b = box(e, e, e + 3000, e + 10000);
    const PackedDistance bottom = packedDistance(b.corner(0), b.corner(1));
    const PackedDistance left = packedDistance(b.corner(0), b.corner(3));
    ASSERT_GT(left, bottom);
    EXPECT_EQ(b.extent(true), left);
    // Units: max(3000, 10000 / 2).
    EXPECT_EQ(b.extent(false), 5000u);
    EXPECT_EQ(box(e, e, e + 6000, e + 10000).extent(false), 6000u);
    // Ring distances: a box across the meridian spans the short way.
    EXPECT_EQ(box(0xFFFFFF00u, 0, 0x00000100u, 100).extent(false), 0x200u);
    // The y span the short way round too, halved: 0x20 / 2.
    EXPECT_EQ(box(10, 0xFFFFFFF0u, 12, 0x10u).extent(false), 0x10u);
}

TEST(CrossDistance, ZeroOnEitherLine) {
    const CrossRegion cross({0x80000000u, 0x80000000u}, 1000);
    EXPECT_EQ(cross.packedDistanceTo({0x80000000u + 999, 1}), 0u);
    EXPECT_EQ(cross.packedDistanceTo({5, 0x80000000u - 1000}), 0u);
    EXPECT_EQ(cross.packedDistanceTo({0x80000000u + 1000, 0x80000000u + 1000}), 0u);
}

TEST(CrossDistance, OffBothLines) {
    // Computed with a Python model of the rule: ring distances gx, gy; x part (gx - width) scaled
    // by cosLatitudeTable[centre y >> 20] with the table's own product, y part (gy - width) / 2;
    // each halved while above 11585, squared, halvings << 27; the smaller wins.
    const struct {
        Position centre;
        std::uint32_t width;
        Position p;
        PackedDistance expected;
    } cases[] = {
        {{0x80000000u, 0x80000000u}, 1000, {0x8000C350u, 0x80007530u}, 186780228u},  // y part smaller
        {{0x80000000u, 0x80000000u}, 1000, {0x7FFFF448u, 0x800DBBA0u}, 3996001u},    // x part smaller
        {{0x10u, 0xF0000000u}, 200, {0xFFFFFF00u, 0xF00F4240u}, 196u},               // x round the ring, far north
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrossRegion(c.centre, c.width).packedDistanceTo(c.p), c.expected) << c.p.x << ", " << c.p.y;
    }
}

TEST(CrossCover, ReplacesTheWidthWithTheFarthestCorner) {
    CrossRegion cross({1000, 1000}, 5000000);
    // Corners: (900, 990) -> min(100, 10); (1300, 990) -> min(300, 10); (1300, 1400) -> min(300, 400);
    // (900, 1400) -> min(100, 400). The largest is 300.
    cross.coverBox(box(900, 990, 1300, 1400));
    EXPECT_EQ(cross.width(), 300u);
    // Round the ring in x.
    CrossRegion edge({0xFFFFFFF0u, 1000}, 0);
    edge.coverBox(box(0x00000010u, 0, 0x00000020u, 5000));
    EXPECT_EQ(edge.width(), 0x30u);
}

TEST(TileStep, LevelsAndLimits) {
    const struct {
        std::uint32_t x, y, level;
        std::uint32_t stepX, stepY;
    } cases[] = {
        {0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {5, 0, 0, 4, 0xFFFFFFFFu},                         // x wraps: 5 + 0xFFFFFFFF
        {0, 1, 0, 0xFFFFFFFFu, 0xFFFFFFFFu},               // 1 + 0xFFFFFFFF holds at the top
        {0x10, 0x10, 1, 0x80000010u, 0x80000010u},
        {0x80000001u, 0x80000001u, 1, 1, 0xFFFFFFFFu},     // x wraps, y holds
        {7, 7, 32, 8, 8},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 32, 0, 0xFFFFFFFFu},
        {7, 7, 33, 7, 7},
        {7, 7, 64, 7, 7},
        {0xFFFFFF00u, 0xFFFFFF00u, 24, 0, 0xFFFFFFFFu},   // 0xFFFFFF00 + 0x100 reaches the top
        {0xFFFFFE00u, 0xFFFFFE00u, 24, 0xFFFFFF00u, 0xFFFFFF00u},
        {0x7FFFFFFFu, 0x7FFFFFFFu, 1, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tileStepX({c.x, c.y}, c.level), c.stepX) << c.x << " level " << c.level;
        EXPECT_EQ(tileStepY({c.x, c.y}, c.level), c.stepY) << c.y << " level " << c.level;
    }
}

}  // namespace
