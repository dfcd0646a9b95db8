#include <gtest/gtest.h>

#include <cmath>

#include "engine/access/IntersectionRegion.h"
#include "engine/access/MetricMoves.h"
#include "engine/access/Region.h"

namespace {

using com::kest::quor::access::BoundingBoxRegion;
using com::kest::quor::access::IntersectionRegion;
using com::kest::quor::access::lonLatToEngine;
using com::kest::quor::access::moveEast;
using com::kest::quor::access::moveNorth;
using com::kest::quor::access::Position;
using com::kest::quor::access::SphereRegion;
using com::kest::quor::access::UnionRegion;
using com::kest::quor::access::unitsPerMetreX;

// Expected words from the move formulas evaluated once in Python:
//   lat = (y * (180 / 2^32) - 90) * (pi / 180); upm = 107.28246975291002 / cos(lat) (0 if cos <= 1e-6)
//   int(1000 * upm): equator 107282, y 3579139413 (60 degrees) 214564, poles 0; int(1000 * 214.56493950582004) = 214564.
constexpr std::uint32_t kEquator = 0x80000000u;
constexpr std::uint32_t kSixtyNorth = 3579139413u;

struct MoveCase {
    Position from;
    double metres;
    bool east;
    Position expected;
};

TEST(MetricMoves, TableOfMoves) {
    const MoveCase cases[] = {
        {{1000000, kEquator}, 1000.0, true, {1107282, kEquator}},
        {{1000000, kEquator}, -1000.0, true, {1000000 - 107282, kEquator}},
        {{1000000, kSixtyNorth}, 1000.0, true, {1214564, kSixtyNorth}},  // about twice as far
        {{1000000, 0}, 1000.0, true, {1000000, 0}},                      // south pole: no x move
        {{1000000, 0xFFFFFFFFu}, -1000.0, true, {1000000, 0xFFFFFFFFu}},  // north pole
        {{0xFFFFFFF0u, kEquator}, 1000.0, true, {107266, kEquator}},     // across the meridian
        {{5, kEquator}, -1000.0, true, {0xFFFFFFFFu - 107282 + 6, kEquator}},
        {{7, kEquator}, 1000.0, false, {7, kEquator + 214564}},
        {{7, kEquator}, -1000.0, false, {7, kEquator - 214564}},
        {{7, 0xFFFFFF00u}, 1000.0, false, {7, 0xFFFFFFFFu}},              // y stops at the poles
        {{7, 100}, -1000.0, false, {7, 0}},
        {{7, 0xFFFFFFFFu - 214564u}, 1000.0, false, {7, 0xFFFFFFFFu}},     // just reaching one
        {{7, 214564}, -1000.0, false, {7, 0}},
        {{7, kEquator}, 0.0, false, {7, kEquator}},
    };
    for (const MoveCase& c : cases) {
        Position got = c.east ? moveEast(c.from, c.metres) : moveNorth(c.from, c.metres);
        EXPECT_EQ(got, c.expected) << c.from.x << "," << c.from.y << " by " << c.metres << (c.east ? " east" : " north");
    }
}

TEST(MetricMoves, HugeDistancesSaturate) {
    // 1e12 m times the units per metre is far beyond 32 bits: the step is 0xFFFFFFFF.
    EXPECT_EQ(moveNorth({0, 5}, 1e12).y, 0xFFFFFFFFu);
    EXPECT_EQ(moveNorth({0, 5}, -1e12).y, 0u);
    EXPECT_EQ(moveEast({0, kEquator}, std::nan("")).x, 0u);
    EXPECT_EQ(unitsPerMetreX({0, 0}), 0.0);
}

TEST(MetricMoves, ExpandedGrowsEachCornerAtItsOwnLatitude) {
    BoundingBoxRegion box(Position{1000000, kEquator}, Position{2000000, kSixtyNorth});
    BoundingBoxRegion grown = box.expanded(1000.0);
    EXPECT_TRUE(grown.init());
    // min: west at the equator, then south; max: east at 60 degrees, then north.
    EXPECT_EQ(grown.min(), (Position{1000000 - 107282, kEquator - 214564}));
    EXPECT_EQ(grown.max(), (Position{2000000 + 214564, kSixtyNorth + 214564}));

    // Touching the meridian: the x range wraps and the box reads as crossing it.
    BoundingBoxRegion edge(Position{0xFFFFFFF0u, kEquator}, Position{0xFFFFFFFFu, kEquator + 10});
    BoundingBoxRegion wrapped = edge.expanded(1000.0);
    EXPECT_GT(wrapped.min().x, wrapped.max().x);
    EXPECT_TRUE(wrapped.contains({0, kEquator}));
    EXPECT_FALSE(BoundingBoxRegion().expanded(5.0).init());
}

// Spheres whose boxes reach past a pole: the box stays the right way up, stops at the pole and
// takes every longitude (the sphere holds the pole); it holds the centre, and so do a union and an
// intersection holding the sphere. A sphere at the pole itself too.
TEST(MetricMoves, SpheresPastAPoleKeepTheirCentre) {
    struct Case {
        double latitude, radius;
        bool north, south, allLongitudes;
    };
    const Case cases[] = {
        {89.5, 200000.0, true, false, true},
        {50.0, 5000000.0, true, false, true},
        {-60.0, 3500000.0, false, true, true},
        {0.0, 10500000.0, true, true, true},
        {90.0, 1000.0, true, false, true},
        {45.0, 1000.0, false, false, false},
        {45.0, 4900000.0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        const Position centre = lonLatToEngine(10.0, c.latitude);
        const SphereRegion sphere(centre, c.radius);
        const BoundingBoxRegion box = sphere.boundingBox();
        EXPECT_LE(box.min().y, box.max().y);
        EXPECT_EQ(box.max().y == 0xFFFFFFFFu, c.north);
        EXPECT_EQ(box.min().y == 0u, c.south);
        EXPECT_EQ(box.min().x == 0u && box.max().x == 0xFFFFFFFFu, c.allLongitudes);
        EXPECT_TRUE(box.contains(centre));
        UnionRegion u;
        u.add(sphere);
        EXPECT_TRUE(u.contains(centre));
        IntersectionRegion i;
        i.add(sphere);
        i.add(BoundingBoxRegion(0.0, -90.0, 20.0, 90.0));
        EXPECT_TRUE(i.contains(centre));
    }
}

}  // namespace
