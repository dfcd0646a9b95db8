// The combined search over points, lines and areas: which line form it makes, the plain order of
// the kinds, the nearest-first merge with its ties, the end states, a start whose shape mask
// leaves out kinds of an earlier start, and the distance-ordered begin. Expected values come from
// the writer's model and hand placement.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/CombinedSearch.h"

namespace searchtest {
namespace {

using Visit = std::pair<std::int32_t, std::uint64_t>;  // kind, element address

// The element address the current kind's search stands on.
std::uint64_t currentAddress(const CombinedSearch& c) {
    switch (c.currentKind) {
    case CombinedSearch::kPoint:
        return c.pointSearch->cursor.current;
    case CombinedSearch::kEdge:
        return c.polylineSearch->cursor.current;
    case CombinedSearch::kComposedEdge:
        return c.multiPolylineSearch->cursor.current;
    default:
        return c.polygonSearch->cursor.current;
    }
}

std::vector<Visit> results(CombinedSearch& c) {
    std::vector<Visit> out;
    while (c.currentKind != CombinedSearch::kDone && out.size() < 1000) {
        out.emplace_back(c.currentKind, currentAddress(c));
        c.next();
    }
    return out;
}

// Two points, two edges and two areas in the root, one of each kind in child 0.
MapSpec mixedMap() {
    MapSpec s;
    s.format = searchFormat();
    s.root.pois = {pointAt(1000, 1000), pointAt(2000, 2000)};
    s.root.edges = {straightEdge(3000, 3000, 100, 0), straightEdge(4000, 4000, 0, 100)};
    s.root.areas = {squareArea(5000, 5000, 100), squareArea(6000, 6000, 100)};
    s.root.child(0).pois = {pointAt(300, 300)};
    s.root.child(0).edges = {straightEdge(400, 400, 50, 0)};
    s.root.child(0).areas = {squareArea(500, 500, 50)};
    return s;
}

class CombinedSearches : public SearchMaps {};

TEST_F(CombinedSearches, PlainRunGivesEachKindInTurn) {
    const AddedMap m = add(mixedMap());
    const auto& t = m.model.tiles;
    for (const bool combine : {true, false}) {
        ExternFilter f;
        f.combineLines = combine;
        CombinedSearch c;
        c.beginWithState(db, f);
        // Only the line form the filter asks for is made.
        EXPECT_EQ(c.multiPolylineSearch != nullptr, combine);
        EXPECT_EQ(c.polylineSearch != nullptr, !combine);
        const std::int32_t line = combine ? CombinedSearch::kComposedEdge : CombinedSearch::kEdge;
        std::vector<Visit> want{{0, t[0].pois[0].recordAddress}, {0, t[0].pois[1].recordAddress},
                                {0, t[1].pois[0].recordAddress}};
        for (const std::size_t tile : {std::size_t{0}, std::size_t{1}}) {
            for (const ts::ElementModel& e : t[tile].edges) {
                // Single edges come once per direction.
                for (int visit = 0; visit < (combine ? 1 : 2); ++visit) want.emplace_back(line, e.recordAddress);
            }
        }
        for (const std::size_t tile : {std::size_t{0}, std::size_t{1}}) {
            for (const ts::ElementModel& e : t[tile].areas) want.emplace_back(CombinedSearch::kArea, e.recordAddress);
        }
        EXPECT_EQ(results(c), want) << combine;
        // Past the end nothing changes.
        c.next();
        EXPECT_EQ(c.currentKind, CombinedSearch::kDone);
    }
}

// A map without lines: the areas follow the last point within the same call.
TEST_F(CombinedSearches, KindWithoutResultIsSkipped) {
    MapSpec s;
    s.format = searchFormat();
    s.root.pois = {pointAt(1000, 1000)};
    s.root.areas = {squareArea(5000, 5000, 100)};
    const AddedMap m = add(s);
    CombinedSearch c;
    c.beginWithState(db, ExternFilter());
    ASSERT_EQ(c.currentKind, CombinedSearch::kPoint);
    c.next();
    EXPECT_EQ(c.currentKind, CombinedSearch::kArea);
    EXPECT_EQ(currentAddress(c), m.model.tiles[0].areas[0].recordAddress);
}

TEST_F(CombinedSearches, NameOfAnUnselectedMapEndsTheStart) {
    const AddedMap m = add(mixedMap());
    ExternFilter f;
    f.nameRestriction = NameRecordHead{0, 0, 1, 0, static_cast<std::uint16_t>(m.index + 5)};
    CombinedSearch c;
    c.beginWithState(db, f);
    EXPECT_EQ(c.currentKind, CombinedSearch::kDone);
    EXPECT_EQ(c.pointSearch, nullptr);
    c.next();
    EXPECT_EQ(c.currentKind, CombinedSearch::kDone);
}

// Around a corner C of a square that holds the query's neighbour: an area containing the query
// (distance 0), then at C's distance a point on C, an edge from C and the square with corner C
// (point before edge before area), then a farther point.
TEST_F(CombinedSearches, OrderedMergeTiesGoToTheEarlierKind) {
    MapSpec s;
    s.format = searchFormat();
    const std::uint32_t c0 = 10000;
    s.root.pois = {pointAt(c0 + 5000, c0), pointAt(c0 + 300, c0 + 300)};
    s.root.edges = {straightEdge(c0 + 300, c0 + 300, 200, 0)};
    s.root.areas = {squareArea(c0 + 300, c0 + 300, 200), squareArea(c0 - 50, c0 - 50, 100)};
    const AddedMap m = add(s);
    const auto& t = m.model.tiles[0];
    const Position at{t.pois[0].start.x - 16 * 5000, t.pois[0].start.y};
    ExternFilter f;
    f.combineLines = false;
    CombinedSearch c;
    c.beginOrderedByDistance(db, f, at, 1e10, 0);
    std::vector<Visit> got;
    std::vector<PackedDistance> distances;
    while (c.currentKind != CombinedSearch::kDone && got.size() < 100) {
        got.emplace_back(c.currentKind, currentAddress(c));
        distances.push_back(c.currentDistance);
        c.next();
    }
    const std::vector<Visit> want{{CombinedSearch::kArea, t.areas[1].recordAddress},
                                  {CombinedSearch::kPoint, t.pois[1].recordAddress},
                                  {CombinedSearch::kEdge, t.edges[0].recordAddress},
                                  {CombinedSearch::kEdge, t.edges[0].recordAddress},
                                  {CombinedSearch::kArea, t.areas[0].recordAddress},
                                  {CombinedSearch::kPoint, t.pois[0].recordAddress}};
    ASSERT_EQ(got, want);
    EXPECT_EQ(distances[0], 0u);
    // The four at C share one distance.
    for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(distances[i], distances[1]) << i;
    EXPECT_LT(distances[4], distances[5]);
}

// A start whose mask leaves out the lines and areas after one that ran them all: only points,
// plain and ordered.
TEST_F(CombinedSearches, MaskedStartNeverYieldsAStaleKind) {
    const AddedMap m = add(mixedMap());
    const auto& t = m.model.tiles;
    const Position at{t[0].pois[0].start.x, t[0].pois[0].start.y};
    for (const bool ordered : {false, true}) {
        CombinedSearch c;
        c.beginWithState(db, ExternFilter());
        ASSERT_EQ(c.currentKind, CombinedSearch::kPoint);
        ASSERT_NE(c.polygonSearch->valid, 0);
        c.shapeMask = shapePoint;
        if (ordered) {
            c.beginOrderedByDistance(db, ExternFilter(), at, 1e10, 0);
        } else {
            c.beginWithState(db, ExternFilter());
        }
        std::size_t points = 0;
        for (const Visit& v : results(c)) {
            EXPECT_EQ(v.first, CombinedSearch::kPoint) << ordered;
            ++points;
        }
        EXPECT_EQ(points, 3u) << ordered;
    }
}

// Points and areas 1 km and 15 km from the query: a radius of 10 km keeps the near ones, 1e10
// every one, nearest first.
TEST_F(CombinedSearches, OrderedBeginWithAndWithoutALimit) {
    MapSpec s;
    s.format = searchFormat();
    const std::uint32_t c0 = 1u << 19;
    // 1 km is 107282 engine units east, 6705 coordinate units of 16.
    s.root.pois = {pointAt(c0 + 6705, c0), pointAt(c0 + 100000, c0)};
    s.root.areas = {squareArea(c0 - 6705 - 100, c0, 100), squareArea(c0, c0 + 2 * 100000, 100)};
    const AddedMap m = add(s);
    const auto& t = m.model.tiles[0];
    const Position at{t.pois[0].start.x - 16 * 6705, t.pois[0].start.y};
    CombinedSearch c;
    c.beginOrderedByDistance(db, ExternFilter(), at, 10000.0, 0);
    EXPECT_EQ(c.state.state, 4);
    EXPECT_EQ(c.state.maxDistance, radiusDistance(10000.0));
    EXPECT_EQ(results(c), (std::vector<Visit>{{CombinedSearch::kPoint, t.pois[0].recordAddress},
                                              {CombinedSearch::kArea, t.areas[0].recordAddress}}));
    c.beginOrderedByDistance(db, ExternFilter(), at, 1e10, 0);
    EXPECT_EQ(c.state.maxDistance, 0xFFFFFFFFu);
    EXPECT_EQ(results(c), (std::vector<Visit>{{CombinedSearch::kPoint, t.pois[0].recordAddress},
                                              {CombinedSearch::kArea, t.areas[0].recordAddress},
                                              {CombinedSearch::kPoint, t.pois[1].recordAddress},
                                              {CombinedSearch::kArea, t.areas[1].recordAddress}}));
}

// Two maps 2^28 engine units apart: an ordered start around either map's point after one that
// found nothing between them finds it (the compile measures from this start's position).
TEST_F(CombinedSearches, OrderedStartsAroundDifferentMaps) {
    MapSpec near = mixedMap();
    MapSpec far = mixedMap();
    // 2^28 units are 22.5 degrees of longitude; each map's box in degrees around its tiles.
    far.format.anchorX += 0x10000000u;
    near.extra = {{"BB.MinX", "-1"}, {"BB.MaxX", "1"}, {"BB.MinY", "-1"}, {"BB.MaxY", "1"}};
    far.extra = {{"BB.MinX", "21.5"}, {"BB.MaxX", "23.5"}, {"BB.MinY", "-1"}, {"BB.MaxY", "1"}};
    const AddedMap a = add(near);
    const AddedMap b = add(far);
    CombinedSearch c;
    for (const AddedMap* m : {&a, &b, &a}) {
        // A start that finds nothing leaves its sub-searches in state 4 at its position.
        c.beginOrderedByDistance(db, ExternFilter(), Position{0x88000000u, 0x80000000u}, 1.0, 0);
        EXPECT_EQ(c.currentKind, CombinedSearch::kDone);
        const ts::TilePoint p = m->model.tiles[0].pois[0].start;
        c.beginOrderedByDistance(db, ExternFilter(), Position{p.x, p.y}, 1.0, 0);
        ASSERT_EQ(c.currentKind, CombinedSearch::kPoint);
        EXPECT_EQ(c.pointSearch->cursor.mapIndex, m->index);
        EXPECT_EQ(c.pointSearch->cursor.current, m->model.tiles[0].pois[0].recordAddress);
    }
}

}  // namespace
}  // namespace searchtest
