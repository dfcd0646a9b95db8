#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/GeometryUtils.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::GeometryUtils;
using tolv::base::java::lang::Double;
using velmo::test::geo::geometryOf;
using velmo::test::geo::TypedPoints;

namespace {

// The square (0, 0) .. (10, 10) with the square hole (3, 3) .. (7, 7).
const TypedPoints kSquareWithHole = {{3, 0, 0}, {5, 10, 0}, {5, 10, 10}, {5, 0, 10},
                                     {4, 3, 3}, {5, 7, 3},  {5, 7, 7},   {5, 3, 7}};

struct ContainsCase {
    std::string name;
    TypedPoints geometry;
    double px, py;
    bool expected;
};

}  // namespace

// By the crossing rule: a ray towards increasing x, edges half-open at their larger y.
TEST(HitTestTest, ContainsAreaByArea) {
    const TypedPoints lineThenArea = {{2, -5, -5}, {5, 20, 20}, {5, -5, 20},
                                      {3, 0, 0},   {5, 4, 0},   {5, 4, 4}, {5, 0, 4}};
    const TypedPoints twoAreas = {{3, 0, 0}, {5, 2, 0}, {5, 2, 2}, {5, 0, 2},
                                  {3, 5, 5}, {5, 7, 5}, {5, 7, 7}, {5, 5, 7}};
    const TypedPoints overlapping = {{3, 0, 0}, {5, 4, 0}, {5, 4, 4}, {5, 0, 4},
                                     {3, 2, 2}, {5, 6, 2}, {5, 6, 6}, {5, 2, 6}};
    const std::vector<ContainsCase> cases = {
        {"in the hole", kSquareWithHole, 5, 5, false},
        {"between the rings", kSquareWithHole, 1, 5, true},
        {"on the outer edge of smallest y", kSquareWithHole, 5, 0, true},
        {"on the outer edge of largest y", kSquareWithHole, 5, 10, false},
        {"on the hole's edge of smallest y", kSquareWithHole, 5, 3, false},
        {"on the hole's edge of largest y", kSquareWithHole, 5, 7, true},
        {"outside", kSquareWithHole, -1, 5, false},
        // The line's edges would cross the ray from (1, 3) once more if they counted.
        {"a line before an area is passed over", lineThenArea, 1, 3, true},
        {"inside the line's outline is not inside", lineThenArea, 0, 10, false},
        {"in the first of two areas", twoAreas, 1, 1, true},
        {"in the second of two areas", twoAreas, 6, 6, true},
        {"between two areas", twoAreas, 3, 3, false},
        {"in two overlapping areas the first decides", overlapping, 3, 3, true},
        {"control points are vertices", {{3, 0, 0}, {5, 4, 0}, {6, 4, 4}, {5, 0, 4}}, 2, 2, true},
        {"single points hold nothing", {{1, 2, 2}, {1, 2, 2}}, 2, 2, false},
    };
    for (const ContainsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeometryUtils::contains(geometryOf(c.geometry), c.px, c.py), c.expected);
    }
}

TEST(HitTestTest, ContainsNeedsTwoPointsInTheRange) {
    const DoubleGeometryPtr g = geometryOf(kSquareWithHole);
    EXPECT_TRUE(GeometryUtils::contains(g, 0, 4, 1, 5));
    EXPECT_FALSE(GeometryUtils::contains(g, 0, 1, 1, 5));
    EXPECT_FALSE(GeometryUtils::contains(g, 3, 3, 1, 5));
    EXPECT_FALSE(GeometryUtils::contains(g, 5, 2, 1, 5));
    // A range past the arrays reads only what they hold.
    EXPECT_TRUE(GeometryUtils::contains(g, -3, 1000, 1, 5));
}

// Distances worked out by hand: 3-4-5 triangles and perpendiculars.
TEST(HitTestTest, DistanceToPolyline) {
    const DoubleGeometryPtr segment = geometryOf({{2, 0, 0}, {5, 10, 0}});
    EXPECT_EQ(GeometryUtils::distanceToPolyline(segment, 0, 2, 13, 4), 5);
    EXPECT_EQ(GeometryUtils::distanceToPolyline(segment, 0, 2, -3, -4), 5);
    EXPECT_EQ(GeometryUtils::distanceToPolyline(segment, 0, 2, 5, 3), 3);
    EXPECT_EQ(GeometryUtils::distanceToPolyline(segment, 0, 1, 3, 4), 5);
    EXPECT_EQ(GeometryUtils::distanceToPolyline(segment, 1, 1, 3, 4), Double::MAX_VALUE);
    EXPECT_EQ(GeometryUtils::distanceToPolyline(segment, -5, 99, 5, -3), 3);
    // A repeated vertex gives no candidate of its own.
    const DoubleGeometryPtr repeated = geometryOf({{2, 0, 0}, {5, 0, 0}, {5, 10, 0}, {5, 10, 10}});
    EXPECT_EQ(GeometryUtils::distanceToPolyline(repeated, 0, 4, 5, 2), 2);
    EXPECT_EQ(GeometryUtils::distanceToPolyline(repeated, 0, 4, 13, 5), 3);
    EXPECT_EQ(GeometryUtils::distanceToPolyline(repeated, 0, 4, 13, 14), 5);
}

TEST(HitTestTest, DistanceToGeometryByChosenParts) {
    const DoubleGeometryPtr area = geometryOf(kSquareWithHole);
    const DoubleGeometryPtr pointsAndLine = geometryOf({{5, 0, 0}, {1, 3, 4}, {2, 10, 0}, {5, 10, 10}});
    struct Case {
        std::string name;
        DoubleGeometryPtr g;
        bool pointsAndLines, areas;
        double px, py;
        double expected;
    };
    const std::vector<Case> cases = {
        {"inside the area", area, true, true, 1, 5, 0},
        {"inside the hole (each ring alone)", area, true, true, 5, 5, 0},
        {"left of the area", area, true, true, -3, 5, 3},
        // To the outer ring's closing edge (0, 10) .. (0, 0).
        {"left of the closing edge", area, false, true, -3, 2, 3},
        {"areas only, beyond the corner", area, false, true, 13, 14, 5},
        {"points and lines only, on areas", area, true, false, 1, 5, Double::MAX_VALUE},
        // The leading continuation point is no part.
        {"to the single point", pointsAndLine, true, true, 0, 0, 5},
        {"to the line", pointsAndLine, true, true, 12, 5, 2},
        {"areas only, on points and lines", pointsAndLine, false, true, 0, 0, Double::MAX_VALUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeometryUtils::distanceToGeometry(c.g, c.pointsAndLines, c.areas, c.px, c.py), c.expected);
    }
    EXPECT_EQ(GeometryUtils::distanceToGeometry(area, -3, 5), 3);
}

// A size beyond the arrays (the field is anyone's to set) reads only the points they hold.
TEST(HitTestTest, SizeBeyondTheArraysReadsWhatTheyHold) {
    const DoubleGeometryPtr g = geometryOf({{3, 0, 0}, {5, 10, 0}, {5, 10, 10}, {5, 0, 10}});
    g->trim();
    g->size = 1000;
    EXPECT_TRUE(GeometryUtils::contains(g, 5, 5));
    EXPECT_EQ(GeometryUtils::distanceToGeometry(g, -3, 5), 3);
    EXPECT_EQ(GeometryUtils::distanceToPolyline(g, 0, 1000, 15, 5), 5);
}
