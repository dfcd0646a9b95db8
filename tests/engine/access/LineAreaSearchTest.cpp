// The edge, composed-edge and area searches on the common core, with the type-only acceptance
// that stands in until the geometric tests come: the edge walk's directed visits and their
// numbers, each composed edge and area once, the names of each kind, and the compiled filter's
// and the name list's copies. Expected values come from the writer's model.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "support/RandomTileMap.h"

namespace searchtest {
namespace {

ts::EdgeNode node(std::int64_t dx, std::int64_t dy, std::vector<ts::NameEntry> names = {}) {
    ts::EdgeNode n;
    n.delta = {dx, dy};
    n.names = std::move(names);
    return n;
}

ts::Edge edge(std::uint32_t type, std::uint32_t x, std::uint32_t y, std::vector<ts::EdgeNode> nodes,
              std::vector<ts::NameEntry> names = {}) {
    ts::Edge e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.nodes = std::move(nodes);
    e.names = std::move(names);
    return e;
}

ts::Area area(std::uint32_t type, std::uint32_t x, std::uint32_t y, std::vector<ts::NameEntry> names = {}) {
    ts::Area a;
    a.type = type;
    a.x = x;
    a.y = y;
    a.nodes = {ts::AreaNode{{40, 0}, {}}, ts::AreaNode{{0, 40}, {}}, ts::AreaNode{{-40, -40}, {}}};
    a.names = std::move(names);
    return a;
}

// Edges and areas of types 0 to 3 in the root and child 0.
MapSpec lineMap() {
    MapSpec s;
    s.format = searchFormat();
    s.root.edges = {edge(0, 100, 100, {node(10, 0, {{0, 2}}), node(0, 10), node(-5, 5, {{0, 3}, {0, 4}})}, {{0, 1}}),
                    edge(2, 300, 300, {node(3, 3)}), edge(1, 500, 500, {node(0, -20)}, {{0, 0}, {0, 3}})};
    s.root.areas = {area(0, 1000, 1000, {{0, 2}}), area(3, 2000, 2000), area(1, 3000, 3000)};
    s.root.child(0).edges = {edge(1, 40, 40, {node(7, 7), node(8, 8, {{0, 1}})})};
    s.root.child(0).areas = {area(0, 50, 50)};
    return s;
}

struct EdgeVisit {
    std::uint64_t element;
    std::uint32_t number;
    ts::TilePoint start;
    ts::TilePoint end;
    friend bool operator==(const EdgeVisit&, const EdgeVisit&) = default;
};

std::ostream& operator<<(std::ostream& o, const EdgeVisit& v) {
    return o << v.element << "#" << v.number << " (" << v.start.x << "," << v.start.y << ")-(" << v.end.x << ","
             << v.end.y << ")";
}

class LineSearches : public SearchMaps {
protected:
    void SetUp() override {
        spec_ = lineMap();
        map_ = add(spec_);
        specs_ = ts::tilesInWritingOrder(spec_.root);
    }
    ExternFilter accepted() const {
        ExternFilter f;
        f.addTypeCodes(typeCode(0) + ";" + typeCode(1));
        return f;
    }
    bool wanted(std::uint32_t type) const { return type == 0 || type == 1; }
    // Every directed visit of the accepted edges in walk order: forward (even number), then,
    // unless once, reversed (odd).
    std::vector<EdgeVisit> expectedEdges(bool once) const {
        std::vector<EdgeVisit> out;
        for (std::size_t t = 0; t < specs_.size(); ++t) {
            for (std::size_t i = 0; i < specs_[t]->edges.size(); ++i) {
                if (!wanted(specs_[t]->edges[i].type)) continue;
                const ts::ElementModel& e = map_.model.tiles[t].edges[i];
                for (std::size_t k = 0; k < e.nodes.size(); ++k) {
                    const auto even = static_cast<std::uint32_t>((e.nodeAddresses[k] + 1) & ~std::uint64_t{1});
                    const ts::TilePoint from = k == 0 ? e.start : e.nodes[k - 1];
                    out.push_back({e.recordAddress, even, from, e.nodes[k]});
                    if (!once) out.push_back({e.recordAddress, even + 1, from, e.nodes[k]});
                }
            }
        }
        return out;
    }
    // The accepted edges (kind 2) or areas (kind 1) in walk order.
    std::vector<std::uint64_t> expectedElements(unsigned kind) const {
        std::vector<std::uint64_t> out;
        for (std::size_t t = 0; t < specs_.size(); ++t) {
            const ts::TileModel& m = map_.model.tiles[t];
            const std::size_t n = kind == 2 ? specs_[t]->edges.size() : specs_[t]->areas.size();
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t type = kind == 2 ? specs_[t]->edges[i].type : specs_[t]->areas[i].type;
                if (wanted(type)) out.push_back(kind == 2 ? m.edges[i].recordAddress : m.areas[i].recordAddress);
            }
        }
        return out;
    }
    static std::vector<std::uint32_t> nameNumbers(NameRecordList& names) {
        std::vector<std::uint32_t> out;
        for (std::uint32_t i = 0; i < names.count; ++i) out.push_back(names[i].nameNumber);
        return out;
    }

    MapSpec spec_;
    AddedMap map_;
    std::vector<const ts::TileSpec*> specs_;
};

std::vector<EdgeVisit> edgeVisits(PolylineSearch& s, bool begun) {
    std::vector<EdgeVisit> out;
    for (bool ok = begun; ok && out.size() < 1000; ok = s.valid != 0) {
        EXPECT_EQ(s.edgeId().mapIndex(), s.cursor.mapIndex);
        out.push_back({s.cursor.current, s.edgeId().number, {s.segmentStart.x, s.segmentStart.y},
                       {s.segmentEnd.x, s.segmentEnd.y}});
        s.next();
    }
    return out;
}

TEST_F(LineSearches, EdgesForwardThenReversedOrOnce) {
    PolylineSearch s;
    const std::vector<EdgeVisit> both = expectedEdges(false);
    ASSERT_EQ(both.size(), 12u);
    EXPECT_EQ(edgeVisits(s, s.begin(db, accepted())), both);
    ExternFilter once = accepted();
    once.directionRestriction = 0;
    EXPECT_EQ(edgeVisits(s, s.begin(db, once)), expectedEdges(true));
    // Each visit's direction is the search's own, whatever the record's reverse bit says.
    ASSERT_TRUE(s.begin(db, accepted()));
    EXPECT_EQ(s.direction, 0);
    s.next();
    EXPECT_EQ(s.direction, 1);
    // A stop resets the walk: the next begin starts at the first edge again.
    s.stop();
    EXPECT_EQ(s.walk, PolylineSearchBase::kWalkNotStarted);
    EXPECT_EQ(s.direction, 0);
    ASSERT_TRUE(s.begin(db, accepted()));
    EXPECT_EQ(s.edgeId().number, both[0].number);
}

TEST_F(LineSearches, WalkWithinOneElement) {
    // All-elements mode off: the walk restarts within the current element and ends with its
    // last edge.
    PolylineSearch s;
    ExternFilter once = accepted();
    once.directionRestriction = 0;
    ASSERT_TRUE(s.begin(db, once));
    const std::vector<EdgeVisit> all = expectedEdges(true);
    s.allElements = 0;
    s.resetWalk();
    std::vector<std::uint32_t> numbers;
    while (s.advance() && numbers.size() < 10) numbers.push_back(s.edgeNumber());
    ASSERT_EQ(numbers.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(numbers[k], all[k].number);
    EXPECT_EQ(s.walk, PolylineSearchBase::kWalkEnded);
    EXPECT_EQ(s.cursor.current, all[0].element);
    EXPECT_FALSE(s.advance());
}

TEST_F(LineSearches, EdgeNamesAreTheElementsThenTheNodes) {
    PolylineSearch s;
    ASSERT_TRUE(s.begin(db, accepted()));
    // The first element: its name 1, then its three edge records' node names.
    const std::vector<std::vector<std::uint32_t>> want{{1, 2}, {1, 2}, {1}, {1}, {1, 3, 4}, {1, 3, 4}};
    for (const auto& names : want) {
        ASSERT_EQ(s.valid, 1);
        EXPECT_EQ(nameNumbers(s.currentNames()), names);
        EXPECT_EQ(s.elementNameCount, 1);
        s.next();
    }
    // The next element's names are collected anew.
    EXPECT_EQ(s.elementNameCount, -1);
    EXPECT_EQ(nameNumbers(s.currentNames()), (std::vector<std::uint32_t>{0, 3}));
}

// Each result's record address and name numbers from the begin on.
template <typename Search>
std::pair<std::vector<std::uint64_t>, std::vector<std::vector<std::uint32_t>>> scan(Search& s, bool begun) {
    std::pair<std::vector<std::uint64_t>, std::vector<std::vector<std::uint32_t>>> out;
    for (bool ok = begun; ok && out.first.size() < 100; ok = s.valid != 0) {
        out.first.push_back(s.cursor.current);
        std::vector<std::uint32_t> numbers;
        NameRecordList& names = s.currentNames();
        for (std::uint32_t i = 0; i < names.count; ++i) numbers.push_back(names[i].nameNumber);
        out.second.push_back(numbers);
        s.next();
    }
    return out;
}

TEST_F(LineSearches, ComposedEdgesAndAreasOnceEach) {
    MultiPolylineSearch lines;
    EXPECT_EQ(lines.cursor.filter().directionRestriction, 0);
    const auto [got, names] = scan(lines, lines.begin(db, accepted()));
    const std::vector<std::uint64_t> edges = expectedElements(2);
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(got, edges);
    // Only the element's own names, never a node's.
    EXPECT_EQ(names, (std::vector<std::vector<std::uint32_t>>{{1}, {0, 3}, {}}));

    PolygonSearch areas;
    const auto [gotAreas, areaNames] = scan(areas, areas.begin(db, accepted()));
    const std::vector<std::uint64_t> rings = expectedElements(1);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(gotAreas, rings);
    EXPECT_EQ(areaNames, (std::vector<std::vector<std::uint32_t>>{{2}, {}, {}}));

    // The database's own searches are searches like any other.
    ASSERT_TRUE(db.polygonSearch.begin(db, accepted()));
    EXPECT_EQ(db.polygonSearch.cursor.current, rings[0]);
    db.polygonSearch.stop();
}

TEST_F(LineSearches, CompiledFilterCopiesIntoExistingStorage) {
    ExternFilter f = accepted();
    f.setRegion(BoundingBoxRegion::withCorners(true, Position{0x80000000u, 0x80000000u}, Position{0x90000000u, 0x90000000u}));
    f.metreUnits = false;
    f.directionRestriction = 3;
    InternFilter from;
    SearchState state;
    state.state = 0;
    from.compile(db, f, shapeLine, state);
    ASSERT_EQ(from.mapFilters.size(), 1u);
    from.allTypeCodes = true;

    InternFilter to;
    ExternFilter all;
    to.compile(db, all, 255, state);
    to.mapFilters.push_back(to.mapFilters[0]);
    to.allTypeCodes = false;
    const MapFilter* storage = to.mapFilters.data();
    to = from;
    EXPECT_EQ(to.region.get(), from.region.get());
    ASSERT_EQ(to.mapFilters.size(), 1u);
    EXPECT_EQ(to.mapFilters.data(), storage);
    EXPECT_EQ(to.mapFilters[0].map, from.mapFilters[0].map);
    EXPECT_EQ(std::vector<std::uint32_t>(to.mapFilters[0].minimumSizes.begin(), to.mapFilters[0].minimumSizes.end()),
              std::vector<std::uint32_t>(from.mapFilters[0].minimumSizes.begin(), from.mapFilters[0].minimumSizes.end()));
    EXPECT_EQ(to.mapFilters[0].anyAccepted, from.mapFilters[0].anyAccepted);
    EXPECT_EQ(to.database, &db);
    EXPECT_EQ(to.key, from.key);
    EXPECT_EQ(to.directionRestriction, 3);
    EXPECT_EQ(to.mapPredicate, from.mapPredicate);
    EXPECT_FALSE(to.metreUnits);
    EXPECT_FALSE(to.allTypeCodes);
    EXPECT_TRUE(to.isCompiledFor(db, f));
}

TEST(NameRecordLists, OneGrowthStep) {
    NameRecordList list;
    list.reserve(3);
    EXPECT_EQ(list.reserved, 3u);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.first, list.storage.data());
    EXPECT_EQ(list[2].nameType, 0xFFFFFFFFu);
    EXPECT_EQ(list[2].nameNumber, 0xFFFFFFFFu);
    EXPECT_EQ(list[2].mapIndex, 0u);
    list.reserve(2);
    EXPECT_EQ(list.reserved, 3u);
    list.resize(2);
    list.push_back(NameRecord(4, 1, 7, 0));
    EXPECT_EQ(list.reserved, 3u);
    // Growing by a record of the list itself.
    list.push_back(list[2]);
    EXPECT_EQ(list.count, 4u);
    EXPECT_EQ(list.reserved, 4u);
    EXPECT_EQ(list[3].nameNumber, 7u);
    EXPECT_EQ(list[3].mapIndex, 4u);
    list.resize(6);
    EXPECT_EQ(list.reserved, 6u);
    EXPECT_EQ(list[5].nameType, 0xFFFFFFFFu);
}


// Edges and areas given out of order in a tile the writer cross-orders. Cross extents by hand, in
// coordinate units from the root's centre c (per box corner the smaller of |dx| and |dy|, the
// largest over the four corners):
//   edge A: start (c+10, c+20), node (+30, +5): x 10..40, y 20..25                        -> 25
//   edge B: start (c+5, c+5), node (+1, +1), stored box (-3000, -4000)..(2000, 6000)       -> 3000
//           (its nodes alone would give 6)
//   edge C: start (c+100000, c+150000), node (+1000, -500): x 100000..101000, y 149500..150000 -> 101000
//   area A: start (c+7, c+9), nodes (+40, 0), (0, +40), (-40, -40): x 7..47, y 9..49        -> 47
//   area B: start (c+50, c+60), one node (-60000, -70000) with points (+20000, +30000), (-20000, 0):
//           the box of the start and the points, x 50..20050, y 60..30060                -> 20050
//           (with the node's own position it would be 59950)
//   area C: start (c+40000, c+45000), nodes (+10, 0), (0, +10), (-10, -10): x 40000..40010 -> 40010
constexpr std::uint32_t kCentre = 1u << 19;

MapSpec crossMap(bool ordered) {
    MapSpec s;
    s.format = searchFormat();
    s.extra = {{"Order.poi", "cross"}};
    s.root.crossOrdered = ordered;
    const std::uint32_t c = kCentre;
    ts::Edge b = edge(0, c + 5, c + 5, {node(1, 1)});
    b.box = ts::EdgeBox{c - 3000, c - 4000, c + 2000, c + 6000};
    s.root.edges = {edge(0, c + 10, c + 20, {node(30, 5)}), b, edge(0, c + 100000, c + 150000, {node(1000, -500)})};
    ts::Area areaB = area(0, c + 50, c + 60);
    areaB.nodes = {ts::AreaNode{{-60000, -70000}, ts::PointList{{{20000, 30000}, {-20000, 0}}, {}, {}}}};
    ts::Area areaC = area(0, c + 40000, c + 45000);
    areaC.nodes = {ts::AreaNode{{10, 0}, {}}, ts::AreaNode{{0, 10}, {}}, ts::AreaNode{{-10, -10}, {}}};
    s.root.areas = {area(0, c + 7, c + 9), areaB, areaC};
    return s;
}

// Engine coordinates of a root position c + d: the anchor plus 16 units per coordinate unit.
std::uint32_t engineAt(std::int64_t d) { return 0x80000000u + static_cast<std::uint32_t>((kCentre + d) << 4); }

// The record addresses of the elements a search finds.
template <typename Search>
std::vector<std::uint64_t> foundElements(Search& s, bool begun) {
    std::vector<std::uint64_t> out;
    for (bool ok = begun; ok && out.size() < 10; ok = s.valid != 0) {
        if (out.empty() || out.back() != s.cursor.current) out.push_back(s.cursor.current);
        s.next();
    }
    return out;
}

using SearchCrossOrder = SearchMaps;

TEST_F(SearchCrossOrder, EdgesAndAreasByDecreasingCrossExtent) {
    const AddedMap m = add(crossMap(true));
    const ts::TileModel& t = m.model.tiles[0];
    auto starts = [](const std::vector<ts::ElementModel>& elements) {
        std::vector<ts::TilePoint> out;
        for (const ts::ElementModel& e : elements) out.push_back(e.start);
        return out;
    };
    // Written C, B, A for both kinds.
    EXPECT_EQ(starts(t.edges), (std::vector<ts::TilePoint>{{engineAt(100000), engineAt(150000)},
                                                           {engineAt(5), engineAt(5)},
                                                           {engineAt(10), engineAt(20)}}));
    EXPECT_EQ(starts(t.areas), (std::vector<ts::TilePoint>{{engineAt(40000), engineAt(45000)},
                                                           {engineAt(50), engineAt(60)},
                                                           {engineAt(7), engineAt(9)}}));
    // Given order when not asked to cross-order.
    const AddedMap given = add(crossMap(false));
    EXPECT_EQ(given.model.tiles[0].edges[0].start, (ts::TilePoint{engineAt(10), engineAt(20)}));
    EXPECT_EQ(given.model.tiles[0].areas[0].start, (ts::TilePoint{engineAt(7), engineAt(9)}));
}

// A region on element C's start. In cross order the band admits C, the element whose box holds
// the region, then B (C's band of 101000 units holds the region's cross distance of 100000 for
// edges, 40010 against 40000 for areas), whose box misses the region, and refuses A, whose narrower
// band no longer reaches it: the rest of the tile is skipped. Out of order A comes first, B's band
// test against A's band of 25 or 47 fails and the tile is left before C: the early exit relies on
// the order. Order.edge alone runs no band test, so C is found in any order.
TEST_F(SearchCrossOrder, BandAdmissionReachesTheElementsOfTheRegion) {
    struct Case {
        bool ordered;
        const char* key;
        bool found;
    };
    const Case cases[] = {{true, "Order.poi", true}, {false, "Order.poi", false}, {false, "Order.edge", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.ordered << " " << k.key);
        MapSpec spec = crossMap(k.ordered);
        spec.extra = {{k.key, "cross"}};
        Database own{0};
        const AddedMap m = add(spec, own);
        const ts::TileModel& t = m.model.tiles[0];
        const std::size_t c = k.ordered ? 0 : 2;
        auto filterAt = [](std::int64_t dx, std::int64_t dy) {
            ExternFilter f;
            f.addTypeCodes(typeCode(0));
            const Position p{engineAt(dx), engineAt(dy)};
            f.setRegion(BoundingBoxRegion::withCorners(true, p, p));
            return f;
        };
        const std::vector<std::uint64_t> edgeC =
            k.found ? std::vector<std::uint64_t>{t.edges[c].recordAddress} : std::vector<std::uint64_t>{};
        const std::vector<std::uint64_t> areaC =
            k.found ? std::vector<std::uint64_t>{t.areas[c].recordAddress} : std::vector<std::uint64_t>{};
        MultiPolylineSearch composed;
        EXPECT_EQ(foundElements(composed, composed.begin(own, filterAt(100000, 150000))), edgeC);
        composed.stop();
        PolylineSearch edges;
        EXPECT_EQ(foundElements(edges, edges.begin(own, filterAt(100000, 150000))), edgeC);
        edges.stop();
        PolygonSearch areas;
        EXPECT_EQ(foundElements(areas, areas.begin(own, filterAt(40000, 45000))), areaC);
        areas.stop();
    }
}

}  // namespace
}  // namespace searchtest
