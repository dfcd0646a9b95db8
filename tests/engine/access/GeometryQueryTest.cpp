// The geometry queries of the edge, composed-edge and area searches on hand-placed elements of a
// map whose start coordinates are engine units from the tile origin (shift 0). Expected values are
// worked out by hand: near the equator an x distance of d < 65536 units counts d - 1 approximate
// units and a y distance d >> 1 (packed squares below 11585 are exact); containment is compared
// with an even-odd test of the test support.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/SegmentWalk.h"
#include "support/EvenOddRings.h"

namespace searchtest {
namespace {

// Start coordinates of 28 bits at shift 0.
ts::TileFormat exactFormat() {
    ts::TileFormat f = searchFormat();
    f.bitSize = 4;
    f.coordinateX = 28;
    f.coordinateY = 28;
    return f;
}

using Corners = std::vector<std::pair<std::int64_t, std::int64_t>>;

// An area of rings given by their corners: each ring closes on its start, and the node after a
// closing node is the next ring's start.
ts::Area area(const std::vector<Corners>& rings) {
    ts::Area a;
    a.x = static_cast<std::uint32_t>(rings[0][0].first);
    a.y = static_cast<std::uint32_t>(rings[0][0].second);
    std::pair<std::int64_t, std::int64_t> at = rings[0][0];
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Corners& c = rings[r];
        auto to = [&](std::pair<std::int64_t, std::int64_t> p) {
            a.nodes.push_back(ts::AreaNode{{p.first - at.first, p.second - at.second}, {}});
            at = p;
        };
        if (r > 0) to(c[0]);
        for (std::size_t i = 1; i < c.size(); ++i) to(c[i]);
        to(c[0]);
    }
    return a;
}

const std::vector<std::vector<Corners>>& areaRings() {
    static const std::vector<std::vector<Corners>> rings{
        // 0: a square, counter-clockwise.
        {{{1000, 1000}, {1100, 1000}, {1100, 1100}, {1000, 1100}}},
        // 1: an L shape.
        {{{2000, 1000}, {2200, 1000}, {2200, 1100}, {2100, 1100}, {2100, 1200}, {2000, 1200}}},
        // 2: a square with a square hole.
        {{{3000, 1000}, {3300, 1000}, {3300, 1300}, {3000, 1300}}, {{3100, 1100}, {3200, 1100}, {3200, 1200}, {3100, 1200}}},
        // 3: two squares side by side.
        {{{4000, 1000}, {4100, 1000}, {4100, 1100}, {4000, 1100}}, {{4200, 1000}, {4300, 1000}, {4300, 1100}, {4200, 1100}}},
    };
    return rings;
}

class GeometryQueries : public SearchMaps {
protected:
    void SetUp() override {
        MapSpec spec;
        spec.format = exactFormat();
        // 0: north 100, east 100, north 100 in one edge record (two shape points).
        // 1: an edge whose points coincide. 2: a two-point edge from odd coordinates.
        // 3: north 180,000,000 units in one record.
        spec.root.edges = {edge(0, 1000, 3000, {node(100, 200, {}, {{0, 100}, {100, 0}})}), edge(0, 3000, 3000, {node(0, 0)}),
                           edge(0, 5001, 3001, {node(3, 5)}), edge(0, 7000, 1000, {node(0, 180000000)}),
                           // 4: north 80,000,000 then 100,000,000 units, a composed edge of two parts.
                           edge(0, 9000, 1000, {node(0, 80000000), node(0, 100000000)})};
        for (const auto& rings : areaRings()) spec.root.areas.push_back(area(rings));
        // 4: one node closing the ring, the corners in its point list, clockwise.
        ts::Area single;
        single.x = 5000;
        single.y = 1000;
        single.nodes = {ts::AreaNode{{0, 0}, ts::PointList{{{0, 100}, {100, 0}, {0, -100}}, {}, {}}}};
        spec.root.areas.push_back(single);
        map_ = add(spec);
        origin_ = Position{map_.model.tiles[0].lower.x, map_.model.tiles[0].lower.y};
    }
    Position at(std::int64_t x, std::int64_t y) const {
        return Position{origin_.x + static_cast<std::uint32_t>(x), origin_.y + static_cast<std::uint32_t>(y)};
    }
    const ts::ElementModel& edgeModel(std::size_t i) const { return map_.model.tiles[0].edges[i]; }
    // Stands the search on the first record of edge i in the given direction.
    void standOnEdge(PolylineSearch& s, std::size_t i, bool reversed) {
        ASSERT_TRUE(s.begin(db, ExternFilter()));
        while (s.valid != 0 && !(s.cursor.current == edgeModel(i).recordAddress && s.direction == (reversed ? 1 : 0))) {
            s.next();
        }
        ASSERT_EQ(s.valid, 1) << "edge " << i;
    }
    void standOnArea(PolygonSearch& s, std::size_t i) {
        ASSERT_TRUE(s.begin(db, ExternFilter()));
        while (s.valid != 0 && s.cursor.current != map_.model.tiles[0].areas[i].recordAddress) s.next();
        ASSERT_EQ(s.valid, 1) << "area " << i;
    }

    AddedMap map_;
    Position origin_;
};

TEST_F(GeometryQueries, TheModelPlacesTheElementsAsGiven) {
    EXPECT_EQ(Position(edgeModel(0).start.x, edgeModel(0).start.y), at(1000, 3000));
    EXPECT_EQ(Position(edgeModel(0).nodes[0].x, edgeModel(0).nodes[0].y), at(1100, 3200));
    EXPECT_EQ(Position(edgeModel(2).start.x, edgeModel(2).start.y), at(5001, 3001));
}

TEST_F(GeometryQueries, EdgeBoxLengthAndMiddle) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        PolylineSearch s;
        standOnEdge(s, 0, reversed);
        const BoundingBoxRegion& box = s.boundingBox();
        EXPECT_EQ(box.min(), at(1000, 3000));
        EXPECT_EQ(box.max(), at(1100, 3200));
        // 50 north, 99 east, 50 north.
        EXPECT_EQ(s.approximateLength(), 199u);
        Position mid = Position::invalid;
        // 50 of 199 is 25 %, 149 of 199 is 74 %: the middle of the east step.
        s.midPoint(mid);
        EXPECT_EQ(mid, at(1050, 3100));
        // A y unit is half an x unit in planar metres: 0.5, 1, 0.5 of 100 x units.
        const double xUnit = metersPerGlobe / 4294967296.0;
        EXPECT_NEAR(s.length(), 200 * xUnit, 1e-3);
    }
}

TEST_F(GeometryQueries, MiddleOfCoincidentAndOddEdges) {
    for (bool reversed : {false, true}) {
        PolylineSearch s;
        standOnEdge(s, 1, reversed);
        Position mid = Position::invalid;
        s.midPoint(mid);
        EXPECT_EQ(mid, at(3000, 3000));
        PolylineSearch odd;
        standOnEdge(odd, 2, reversed);
        odd.midPoint(mid);
        // (5001 + 5004) / 2 and (3001 + 3006) / 2, rounded up.
        EXPECT_EQ(mid, at(5003, 3004));
    }
}

TEST_F(GeometryQueries, PointAtPercentAlongTheTraversal) {
    struct Case {
        bool reversed;
        double percent;
        Position expected;
    };
    const Position start = at(1000, 3000);
    const Position end = at(1100, 3200);
    const Case cases[] = {{false, 0.0, start}, {false, 100.0, end}, {false, 150.0, end},
                          {true, 0.0, end},    {true, 100.0, start}, {true, 250.0, start}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        PolylineSearch s;
        standOnEdge(s, 0, c.reversed);
        Position out = Position::invalid;
        s.pointAtPercent(out, c.percent);
        EXPECT_EQ(out, c.expected);
    }
    // Half way: half an x step past the first corner, either way round.
    PolylineSearch s;
    standOnEdge(s, 0, false);
    Position out = Position::invalid;
    s.pointAtPercent(out, 50.0);
    EXPECT_EQ(out.y, at(0, 3100).y);
    EXPECT_NEAR(static_cast<double>(out.x - origin_.x), 1050.0, 1.0);
}

TEST_F(GeometryQueries, NearestPointIndexOffsetAndSide) {
    struct Case {
        bool reversed;
        Position p;
        Position nearest;
        double metres;          // approximate units to metres
        std::int32_t index;     // forward only
        double offset;          // approximate units along the traversal
        std::uint8_t side;
    };
    const std::int32_t end = 0x7FFFFFFF;
    const Case cases[] = {
        // Beside the east step, 30 units north of its middle: 15 units away, 50 + 49 along.
        {false, at(1050, 3130), at(1050, 3100), 15, 2, 99, kSideLeft},
        {true, at(1050, 3130), at(1050, 3100), 15, -1, 99, kSideRight},
        // East of the first step: 19 units away, its start point's index when it is the start.
        {false, at(1020, 3050), at(1000, 3050), 19, 1, 25, kSideRight},
        {true, at(1020, 3050), at(1000, 3050), 19, -1, 50 + 99 + 25, kSideLeft},
        // South-west of the start: the start itself, index 0.
        {false, at(960, 2960), at(1000, 3000), 0, 0, 0, kSideNone},
        // East of the last step: the end's index.
        {false, at(1150, 3150), at(1100, 3150), 49, end, 50 + 99 + 25, kSideRight},
        // North-west of the first corner, as near to both steps at it: the right turn there
        // puts the position on the left going forward, on the right going back.
        {false, at(950, 3150), at(1000, 3100), 0, 1, 50, kSideLeft},
        {true, at(950, 3150), at(1000, 3100), 0, -1, 50 + 99, kSideRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.reversed << " " << c.p.x - origin_.x << "," << c.p.y - origin_.y);
        PolylineSearch s;
        standOnEdge(s, 0, c.reversed);
        Position out = Position::invalid;
        std::int32_t index = -7;
        const double d = s.nearestPointIndexed(c.p, out, index);
        EXPECT_EQ(out, c.nearest);
        if (c.metres != 0) {
            EXPECT_DOUBLE_EQ(d, engineToMeters(static_cast<std::uint32_t>(c.metres)));
        }
        if (c.index >= 0) {
            EXPECT_EQ(index, c.index);
        }
        Position plain = Position::invalid;
        EXPECT_DOUBLE_EQ(s.nearestPoint(c.p, plain), d);
        EXPECT_EQ(plain, out);
        EXPECT_DOUBLE_EQ(s.offsetAlong(c.p), engineToMeters(static_cast<std::uint32_t>(c.offset)));
        if (c.side != kSideNone) {
            EXPECT_EQ(s.sideOf(c.p), c.side);
        }
    }
}

TEST_F(GeometryQueries, QueriesWithoutAnEdge) {
    PolylineSearch s;
    Position out{7, 7};
    std::int32_t index = 3;
    EXPECT_EQ(s.nearestPoint(at(0, 0), out), 1e10);
    EXPECT_EQ(s.nearestPointIndexed(at(0, 0), out, index), 1e10);
    EXPECT_EQ(out, (Position{7, 7}));
    EXPECT_EQ(s.nearestPointWithin(at(0, 0), out, 0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(out, (Position{7, 7}));
    EXPECT_EQ(s.sideOf(at(0, 0)), kSideNone);
    EXPECT_EQ(s.offsetAlong(at(0, 0)), 0.0);
    EXPECT_EQ(s.approximateLength(), 0u);
    EXPECT_FALSE(s.boundingBox().init());
}

TEST_F(GeometryQueries, NearestPointWithinTheElementBox) {
    PolylineSearch s;
    standOnEdge(s, 0, false);
    s.box = BoundingBoxRegion::withCorners(true, at(1000, 3000), at(1100, 3200));
    Position out{7, 7};
    // Outside the box with limit 0: rejected, out untouched; without a limit measured.
    EXPECT_EQ(s.nearestPointWithin(at(1150, 3150), out, 0), 0xFFFFFFFFu);
    EXPECT_EQ(out, (Position{7, 7}));
    EXPECT_EQ(s.nearestPointWithin(at(1150, 3150), out, 0xFFFFFFFFu), 49u * 49u);
    EXPECT_EQ(out, at(1100, 3150));
    // Inside the box the limit filters nothing: the true distance.
    EXPECT_EQ(s.nearestPointWithin(at(1020, 3050), out, 0), 19u * 19u);
    EXPECT_EQ(out, at(1000, 3050));
}

TEST_F(GeometryQueries, MiddleOfLongLinesIn64Bits) {
    // 180,000,000 y units are 90,000,000 approximate ones: run x 100 passes 32 bits.
    PolylineSearch s;
    standOnEdge(s, 3, false);
    Position mid = Position::invalid;
    s.midPoint(mid);
    EXPECT_EQ(mid, at(7000, 1000 + 90000000));
    // Composed: 40,000,000 of 90,000,000 is 44 %, the whole 100 %: the second part's middle.
    MultiPolylineSearch m;
    ASSERT_TRUE(m.begin(db, ExternFilter()));
    while (m.valid != 0 && m.cursor.current != edgeModel(4).recordAddress) m.next();
    ASSERT_EQ(m.valid, 1);
    m.midPoint(mid);
    EXPECT_EQ(mid, at(9000, 1000 + 130000000));
    Position out = Position::invalid;
    // East of its start: the start, 99 approximate units away.
    EXPECT_DOUBLE_EQ(m.nearestPoint(at(9100, 1000), out), engineToMeters(99));
    EXPECT_EQ(out, at(9000, 1000));
}

// The ring's corners as positions of the test's even-odd rule.
std::vector<ts::Ring> ringsOf(const std::vector<Corners>& rings) {
    std::vector<ts::Ring> out;
    for (const Corners& c : rings) {
        ts::Ring r;
        for (const auto& [x, y] : c) r.push_back({static_cast<double>(x), static_cast<double>(y)});
        out.push_back(r);
    }
    return out;
}

TEST_F(GeometryQueries, ContainsAgreesWithTheEvenOddRule) {
    // Positions 5 units off every corner row and column, over each area's box and beyond.
    for (std::size_t i = 0; i < areaRings().size(); ++i) {
        SCOPED_TRACE(i);
        PolygonSearch s;
        standOnArea(s, i);
        const std::vector<ts::Ring> rings = ringsOf(areaRings()[i]);
        const Position lo = s.boundingBox().min();
        const Position hi = s.boundingBox().max();
        std::uint32_t inside = 0;
        for (std::uint32_t x = lo.x - 25; x <= hi.x + 25; x += 10) {
            for (std::uint32_t y = lo.y - 25; y <= hi.y + 25; y += 10) {
                const bool expected = ts::evenOddContains(rings, x - origin_.x, y - origin_.y);
                ASSERT_EQ(s.contains(Position{x, y}), expected) << x - origin_.x << "," << y - origin_.y;
                inside += expected ? 1 : 0;
            }
        }
        EXPECT_GT(inside, 0u);
    }
}

TEST_F(GeometryQueries, ContainsOnEdgesHolesAndRings) {
    struct Case {
        std::size_t area;
        std::int64_t x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 1100, 1050, true},   // on the right-hand edge: only that edge counts
        {0, 1000, 1050, false},  // on the left-hand edge: that edge and the right-hand one
        {0, 1050, 1050, true},  {0, 1150, 1050, false},
        {1, 2150, 1150, false},  // in the L's box, not in the L
        {1, 2050, 1150, true},  {1, 2150, 1050, true},
        {2, 3150, 1150, false},  // in the hole
        {2, 3050, 1050, true},  {2, 3250, 1250, true},
        {3, 4050, 1050, true},  {3, 4250, 1050, true},  {3, 4150, 1050, false},
        {4, 5050, 1050, true},  {4, 5150, 1050, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.area << " " << c.x << "," << c.y);
        PolygonSearch s;
        standOnArea(s, c.area);
        EXPECT_EQ(s.contains(at(c.x, c.y)), c.inside);
    }
}

TEST(RayCrossings, TheRuleCaseByCase) {
    struct Case {
        Position p, a, b;
        RayCrossing crossing;
    };
    const Case cases[] = {
        {{10, 10}, {20, 20}, {30, 30}, RayCrossing::none},           // both ends above
        {{10, 10}, {0, 0}, {5, 20}, RayCrossing::notCounted},              // both ends left
        {{10, 10}, {20, 0}, {30, 20}, RayCrossing::counted},             // both ends right
        {{10, 10}, {20, 10}, {30, 20}, RayCrossing::counted},            // starts on the ray, right of p
        {{10, 10}, {20, 10}, {30, 10}, RayCrossing::counted},            // along the ray right of p: both ends right
        {{10, 10}, {0, 10}, {30, 10}, RayCrossing::none},            // along the line through p
        {{10, 10}, {10, 10}, {30, 20}, RayCrossing::none},           // starts at p
        {{10, 10}, {0, 10}, {30, 20}, RayCrossing::notCounted},            // starts on the line left of p
        {{10, 10}, {30, 20}, {20, 10}, RayCrossing::counted},            // ends on the ray right of p
        {{10, 10}, {30, 20}, {10, 10}, RayCrossing::none},           // ends at p
        {{10, 10}, {0, 0}, {20, 20}, RayCrossing::counted},              // through p
        {{10, 10}, {0, 0}, {20, 40}, RayCrossing::notCounted},             // meets the line at x 5, left of p
        {{10, 10}, {0, 0}, {40, 20}, RayCrossing::counted},              // meets it at x 20, right of p
        {{10, 10}, {0, 20}, {40, 0}, RayCrossing::counted},              // falling, at x 20
        {{10, 10}, {0, 20}, {20, 0}, RayCrossing::counted},              // falling, through p
        // Beyond 65535, the products in doubles: the line meets y 100000 at x 99999.5, then 100000.5.
        {{100000, 100000}, {0, 0}, {200000, 200001}, RayCrossing::notCounted},
        {{100000, 100000}, {0, 0}, {200001, 200000}, RayCrossing::counted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rayCrossing(c.p, c.a, c.b), c.crossing) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
}

TEST_F(GeometryQueries, AreaBoxesReferenceAndInnerPoints) {
    struct Case {
        std::size_t area;
        Position lo, hi, inner;
    };
    const Case cases[] = {
        // First edge east: the middle (1050, 1000) moves 2 south, then 2 west, out of the square.
        {0, at(1000, 1000), at(1100, 1100), at(1048, 998)},
        {1, at(2000, 1000), at(2200, 1200), at(2098, 998)},
        // Only node positions: the hole's too.
        {2, at(3000, 1000), at(3300, 1300), at(3148, 998)},
        // One node: its point list; the first edge runs north, the middle (5000, 1050) moves 2
        // north, then 2 east, inside.
        {4, at(5000, 1000), at(5100, 1100), at(5002, 1052)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        PolygonSearch s;
        standOnArea(s, c.area);
        EXPECT_TRUE(s.boundingBox().init());
        EXPECT_EQ(s.boundingBox().min(), c.lo);
        EXPECT_EQ(s.boundingBox().max(), c.hi);
        EXPECT_EQ(s.referencePoint(), midpoint(c.lo, c.hi));
        EXPECT_EQ(s.innerPoint(), c.inner);
    }
}

TEST_F(GeometryQueries, AreaNearestPoints) {
    struct Case {
        std::size_t area;
        std::int64_t x, y;
        Position nearest;
        PackedDistance packed;
    };
    const Case cases[] = {
        // West of the square's closing edge, which counts: 10 x units, 9 approximate.
        {0, 990, 1050, at(1000, 1050), 81},
        // Between the two squares: 49 approximate units to either inner edge; the jump between
        // the rings (25 units below) does not count. The first ring wins the tie.
        {3, 4150, 1050, at(4100, 1050), 49 * 49},
        // Beside the hole's edge inside the hole.
        {2, 3150, 1190, at(3150, 1200), 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        PolygonSearch s;
        standOnArea(s, c.area);
        Position out = Position::invalid;
        EXPECT_EQ(s.nearestPointPacked(at(c.x, c.y), out), c.packed);
        EXPECT_EQ(out, c.nearest);
        out = Position::invalid;
        EXPECT_EQ(s.nearestBoundaryPoint(at(c.x, c.y), out), c.packed);
        EXPECT_EQ(out, c.nearest);
        out = Position::invalid;
        EXPECT_DOUBLE_EQ(s.nearestPoint(at(c.x, c.y), out), engineToMeters(packedDistanceSqrt(c.packed)));
        EXPECT_EQ(out, c.nearest);
    }
    // Inside: the position itself at 0; the boundary form still measures, 10 y units, 5 approximate.
    PolygonSearch s;
    standOnArea(s, 0);
    Position out = Position::invalid;
    EXPECT_EQ(s.nearestPoint(at(1050, 1090), out), 0.0);
    EXPECT_EQ(out, at(1050, 1090));
    EXPECT_EQ(s.nearestPointPacked(at(1050, 1090), out), 0u);
    EXPECT_EQ(s.nearestBoundaryPoint(at(1050, 1090), out), 25u);
    EXPECT_EQ(out, at(1050, 1100));
}

}  // namespace
}  // namespace searchtest
