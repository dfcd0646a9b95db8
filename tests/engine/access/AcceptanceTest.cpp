// The accept tests of the edge, composed-edge and area searches and the edge cursor's entry
// operations, on hand-placed writer geometry. Expected values come from the writer's model and the
// rules of the tests (sizes, names, one-way visits, positions).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SearchMaps.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/TypeCodeEntry.h"

namespace searchtest {
namespace {

// A thin rectangle dx wide and 10 high from (x, y).
ts::Area strip(std::uint32_t type, std::uint32_t x, std::uint32_t y, std::int64_t dx, std::vector<ts::NameEntry> names = {}) {
    ts::Area a;
    a.type = type;
    a.x = x;
    a.y = y;
    a.nodes = {ts::AreaNode{{dx, 0}, {}}, ts::AreaNode{{0, 10}, {}}, ts::AreaNode{{-dx, 0}, {}}, ts::AreaNode{{0, -10}, {}}};
    a.names = std::move(names);
    return a;
}

// Directed visits of an edge search: (element record, directed number).
using Visits = std::vector<std::pair<std::uint64_t, std::uint32_t>>;

Visits visits(PolylineSearch& s, bool begun) {
    Visits out;
    for (bool ok = begun; ok && out.size() < 100; ok = s.valid != 0) {
        out.emplace_back(s.cursor.current, s.edgeNumber());
        s.next();
    }
    return out;
}

template <typename Search>
std::set<std::uint64_t> elements(Search& s, bool begun) {
    std::set<std::uint64_t> out;
    std::size_t n = 0;
    for (bool ok = begun; ok && n < 100; ok = s.valid != 0, ++n) {
        out.insert(s.cursor.current);
        s.next();
    }
    return out;
}

const char* internTypeCode(const std::string& code) { return com::kest::quor::base::TypeCode::lookup(true, code.c_str()); }

// ---- The edge cursor's entry operations.

class EdgeEntries : public SearchMaps {
protected:
    void SetUp() override {
        MapSpec spec;
        spec.format = searchFormat();
        // Boxes, names and one-way flags in a mix, node chains of one to three records.
        std::vector<ts::Edge> edges;
        for (std::uint32_t i = 0; i < 7; ++i) {
            std::vector<ts::EdgeNode> nodes;
            for (std::uint32_t k = 0; k <= i % 3; ++k) nodes.push_back(node(10 + k, 5));
            ts::Edge e = edge(i % 2, 100 + 50 * i, 200 + 7 * i, nodes, i % 3 == 1 ? std::vector<ts::NameEntry>{{0, 1}} : std::vector<ts::NameEntry>{});
            e.oneWay = i % 2;
            if (i % 3 != 2) e.box = ts::EdgeBox{e.x, e.y, e.x + 40, e.y + 20};
            edges.push_back(e);
        }
        spec.root.edges = edges;
        map_ = add(spec);
        ASSERT_TRUE(search_.begin(db, ExternFilter()));
        ASSERT_EQ(search_.cursor.current, model(0).recordAddress);
    }
    const ts::ElementModel& model(std::size_t i) const { return map_.model.tiles[0].edges[i]; }
    std::size_t count() const { return map_.model.tiles[0].edges.size(); }
    // The box and name-list numbers the entries before e take.
    std::pair<std::uint32_t, std::uint32_t> countersBefore(std::size_t e) const {
        std::uint32_t boxes = 0;
        std::uint32_t lists = 0;
        for (std::size_t i = 0; i < e; ++i) {
            boxes += model(i).box >= 0 ? 1 : 0;
            lists += model(i).nameList >= 0 ? 1 : 0;
        }
        return {boxes, lists};
    }
    void expectEntry(const EdgeCursor& c, std::size_t e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(c.current, model(e).recordAddress);
        EXPECT_EQ(c.next, e + 1 < count() ? model(e + 1).recordAddress : 0u);
        EXPECT_EQ(c.elementNumber(), e);
        EXPECT_EQ(c.start, (Position{model(e).start.x, model(e).start.y}));
        EXPECT_EQ(c.bbNumber, model(e).box);
        EXPECT_EQ(c.nameListNumber, model(e).nameList);
        EXPECT_EQ(c.oneWay, e % 2);
    }

    AddedMap map_;
    PolylineSearch search_;
};

TEST_F(EdgeEntries, EntriesOfOneSize) {
    EdgeCursor& c = search_.cursor;
    EXPECT_EQ(c.elementCount(), count());
    for (std::size_t i = 1; i < count(); ++i) {
        EXPECT_EQ(model(i).recordAddress - model(i - 1).recordAddress, c.entryBits()) << i;
    }
}

TEST_F(EdgeEntries, SkippingCountsAsReading) {
    // From the first entry, k skips and one read stand on entry k + 1 with its numbers.
    for (std::size_t k = 0; k + 1 < count(); ++k) {
        PolylineSearch s;
        ASSERT_TRUE(s.begin(db, ExternFilter()));
        for (std::size_t i = 0; i < k; ++i) s.cursor.skipElement();
        s.cursor.nextElement();
        expectEntry(s.cursor, k + 1);
    }
    // Skipping past the last entry leaves no current element.
    EdgeCursor& c = search_.cursor;
    for (std::size_t i = 0; i + 1 < count(); ++i) c.skipElement();
    EXPECT_EQ(c.next, 0u);
    c.skipElement();
    EXPECT_EQ(c.current, 0u);
}

TEST_F(EdgeEntries, SeekingDecodesAnEntryDirectly) {
    EdgeCursor& c = search_.cursor;
    for (std::size_t e = count(); e-- > 0;) {
        const auto [boxes, lists] = countersBefore(e);
        ASSERT_TRUE(c.seekElement(static_cast<std::uint32_t>(e), boxes, lists));
        expectEntry(c, e);
    }
    // No entry past the tile's edges, however far.
    for (std::uint32_t e : {static_cast<std::uint32_t>(count()), 1000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(c.seekElement(e, 0, 0));
        EXPECT_EQ(c.current, 0u);
    }
}

TEST_F(EdgeEntries, ElementOfARecordAddress) {
    EdgeCursor& c = search_.cursor;
    for (std::size_t i = 0; i < count(); ++i) {
        for (std::uint64_t a : model(i).nodeAddresses) {
            EXPECT_EQ(c.elementOfRecordAddress(static_cast<std::uint32_t>(a)), i);
            // The bit after the record is still in its element's chain, or the next chain starts.
            const std::uint32_t after = static_cast<std::uint32_t>(a + 1);
            EXPECT_EQ(c.elementOfRecordAddress(after), i);
        }
        if (i > 0) {
            EXPECT_EQ(c.elementOfRecordAddress(static_cast<std::uint32_t>(model(i).nodeAddresses[0] - 1)), i - 1);
        }
    }
    // Before the first chain element 0, far past the last the last element: never past it.
    EXPECT_EQ(c.elementOfRecordAddress(0), 0u);
    EXPECT_EQ(c.elementOfRecordAddress(0xFFFFFFFFu), count() - 1);
}

TEST(AxisDistances, LargerAxisTheShortWayRound) {
    struct Case {
        Position a, b;
        std::uint32_t expected;
    };
    const Case cases[] = {{{10, 10}, {13, 20}, 10},
                          {{10, 10}, {30, 15}, 20},
                          {{5, 0}, {0xFFFFFFFBu, 3}, 10},  // across x wrap-around: 10, not 2^32 - 10
                          {{0, 0}, {0, 0xFFFFFFFFu}, 0xFFFFFFFFu},  // y does not wrap
                          {{7, 7}, {7, 7}, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(maxAxisDistance(c.a, c.b), c.expected);
        EXPECT_EQ(maxAxisDistance(c.b, c.a), c.expected);
    }
}

// ---- Size checks, names, one-way visits.

// Root tile: type 1 edges and areas 0.9 and 0.001 of the root's width; child 0: a type 1 element
// 0.9 of the root's width and a small type 0 element.
constexpr std::int64_t kRootWidth = 1 << 20;  // coordinate units
constexpr std::int64_t kLong = kRootWidth * 9 / 10;
constexpr std::int64_t kShort = 1000;

MapSpec sizeMap() {
    MapSpec s;
    s.format = searchFormat();
    s.root.edges = {edge(1, 1000, 1000, {node(kLong, 0)}), edge(1, 1000, 3000, {node(kShort, 0)})};
    s.root.areas = {strip(1, 1000, 5000, kLong), strip(1, 1000, 7000, kShort)};
    s.root.child(0).edges = {edge(1, 100, 100, {node(kLong, 0)}), edge(0, 100, 300, {node(kShort, 0)})};
    s.root.child(0).areas = {strip(1, 100, 500, kLong), strip(0, 100, 700, kShort)};
    return s;
}

class Acceptance : public SearchMaps {};

TEST_F(Acceptance, SizeChecksOfTheTileAndTheElement) {
    const AddedMap m = add(sizeMap());
    const ts::TileModel& root = m.model.tiles[0];
    const ts::TileModel& child = m.model.tiles[1];
    // The root is as wide as assumed; its child half as wide.
    const std::uint32_t w = root.upper.x - root.lower.x;
    ASSERT_EQ(w, static_cast<std::uint32_t>(kRootWidth) << 4);
    ASSERT_EQ(child.upper.x - child.lower.x, w / 2);
    // A minimum of 3/4 of the root's width for type 1, none for type 0: the child's type 1
    // element fails the tile's size though it is long itself, the root's short one its own
    // extent; the root's long one and the child's type 0 one pass.
    const std::set<std::uint64_t> edges{root.edges[0].recordAddress, child.edges[1].recordAddress};
    const std::set<std::uint64_t> areas{root.areas[0].recordAddress, child.areas[1].recordAddress};
    for (bool metres : {true, false}) {
        SCOPED_TRACE(metres ? "metres" : "degrees");
        ExternFilter f;
        f.metreUnits = metres;
        // Near the equator an x unit is metersPerGlobe / 2^32 metres.
        const double units = 0.75 * w;
        const double size = metres ? units * metersPerGlobe / 4294967296.0 : units * 360.0 / 4294967296.0;
        f.addTypeCode(internTypeCode(typeCode(1)), size);
        f.addTypeCode(internTypeCode(typeCode(0)), 0.0);
        PolylineSearch lines;
        EXPECT_EQ(elements(lines, lines.begin(db, f)), edges);
        MultiPolylineSearch composed;
        EXPECT_EQ(elements(composed, composed.begin(db, f)), edges);
        PolygonSearch polygons;
        EXPECT_EQ(elements(polygons, polygons.begin(db, f)), areas);
    }
}

// An edge asked for by its entry address (states 2 and 3) is taken at once: the type and size
// checks that would reject it under the filter are not applied to it.
TEST_F(Acceptance, EdgeAskedForByItsEntryAddressSkipsTheChecks) {
    const AddedMap m = add(sizeMap());
    const ts::TileModel& root = m.model.tiles[0];
    const auto shortEdge = static_cast<std::uint32_t>(root.edges[1].recordAddress);
    ExternFilter bySize;
    bySize.metreUnits = false;
    bySize.addTypeCode(internTypeCode(typeCode(1)), 0.75 * (root.upper.x - root.lower.x) * 360.0 / 4294967296.0);
    ExternFilter byType;
    byType.addTypeCode(internTypeCode(typeCode(0)), 0.0);
    for (const ExternFilter* f : {&bySize, &byType}) {
        for (const int state : {2, 3}) {
            SCOPED_TRACE(state);
            PolylineSearch lines;
            SearchState& st = lines.cursor.state();
            st.state = static_cast<decltype(st.state)>(state);
            st.element = ElementId{0, shortEdge, m.index};
            EXPECT_EQ(elements(lines, lines.begin(db, *f)), (std::set<std::uint64_t>{shortEdge}));
        }
        // Without a target the filter rejects it.
        PolylineSearch lines;
        EXPECT_EQ(elements(lines, lines.begin(db, *f)).count(shortEdge), 0u);
    }
}

TEST_F(Acceptance, NameTypeAndSingleNameRestrictions) {
    MapSpec s;
    s.format = searchFormat();
    // Edge 0 bears name 1, edge 1 names 1 and 3 on a node only, edge 2 none; areas alike on the
    // element.
    s.root.edges = {edge(0, 100, 100, {node(10, 0)}, {{0, 1}}), edge(0, 300, 100, {node(10, 0, {{0, 1}, {0, 3}})}),
                    edge(0, 500, 100, {node(10, 0)})};
    s.root.areas = {strip(0, 100, 500, 50, {{0, 1}}), strip(0, 300, 500, 50, {{0, 3}, {0, 1}}), strip(0, 500, 500, 50)};
    const AddedMap m = add(s);
    const ts::TileModel& t = m.model.tiles[0];
    ExternFilter byType;
    byType.nameType = com::kest::quor::base::internNameType("Ort");
    ExternFilter one;
    one.nameRestriction = NameRecordHead{0, 0, 3, 0, m.index};
    struct Case {
        const ExternFilter* filter;
        std::set<std::uint64_t> edges;      // the edge search reads node names too
        std::set<std::uint64_t> composed;   // element names only
        std::set<std::uint64_t> areas;
    };
    const Case cases[] = {
        {&byType, {t.edges[0].recordAddress, t.edges[1].recordAddress}, {t.edges[0].recordAddress},
         {t.areas[0].recordAddress, t.areas[1].recordAddress}},
        {&one, {t.edges[1].recordAddress}, {}, {t.areas[1].recordAddress}},
    };
    for (const Case& c : cases) {
        PolylineSearch lines;
        EXPECT_EQ(elements(lines, lines.begin(db, *c.filter)), c.edges);
        MultiPolylineSearch composed;
        EXPECT_EQ(elements(composed, composed.begin(db, *c.filter)), c.composed);
        PolygonSearch polygons;
        EXPECT_EQ(elements(polygons, polygons.begin(db, *c.filter)), c.areas);
    }
    // The name types of the current edge's names; the empty type past them.
    PolylineSearch lines;
    ASSERT_TRUE(lines.begin(db, ExternFilter()));
    EXPECT_EQ(lines.nameTypeAt(0), com::kest::quor::base::internNameType("Ort"));
    EXPECT_EQ(lines.nameTypeAt(1), com::kest::quor::base::internNameType(""));
}

TEST_F(Acceptance, OneWayVisitsByDirectionSetting) {
    MapSpec s;
    s.format = searchFormat();
    ts::Edge oneWay = edge(0, 100, 100, {node(10, 0)});
    oneWay.oneWay = 1;
    s.root.edges = {oneWay, edge(0, 300, 100, {node(10, 0)})};
    const AddedMap m = add(s);
    const std::uint32_t a = evenNumber(m.model.tiles[0].edges[0].nodeAddresses[0]);
    const std::uint32_t b = evenNumber(m.model.tiles[0].edges[1].nodeAddresses[0]);
    const std::uint64_t ea = m.model.tiles[0].edges[0].recordAddress;
    const std::uint64_t eb = m.model.tiles[0].edges[1].recordAddress;
    struct Case {
        std::uint8_t setting;
        Visits expected;
    };
    // 0 once forward; 1 both ways; 2 (adjacency) one-way edges forward only; 3 (incidency)
    // one-way edges backward only. The two-way edge always both ways past setting 0.
    const Case cases[] = {{0, {{ea, a}, {eb, b}}},
                          {1, {{ea, a}, {ea, a + 1}, {eb, b}, {eb, b + 1}}},
                          {2, {{ea, a}, {eb, b}, {eb, b + 1}}},
                          {3, {{ea, a + 1}, {eb, b}, {eb, b + 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.setting));
        ExternFilter f;
        f.directionRestriction = c.setting;
        PolylineSearch lines;
        EXPECT_EQ(visits(lines, lines.begin(db, f)), c.expected);
    }
}

TEST_F(Acceptance, EdgesLeavingAPosition) {
    MapSpec s;
    s.format = searchFormat();
    // Edge 0 leaves X northward, edge 1 arrives at X from the west, edge 2 passes elsewhere.
    s.root.edges = {edge(0, 500, 500, {node(0, 40)}), edge(0, 460, 500, {node(40, 0)}), edge(0, 800, 800, {node(5, 5)})};
    const AddedMap m = add(s);
    const ts::TileModel& t = m.model.tiles[0];
    const Position x{t.edges[0].start.x, t.edges[0].start.y};
    const std::uint32_t a = evenNumber(t.edges[0].nodeAddresses[0]);
    const std::uint32_t b = evenNumber(t.edges[1].nodeAddresses[0]);
    struct Case {
        std::uint32_t element;  // the state's directed edge
        std::uint8_t exclude;
        Visits expected;
    };
    // Leaving X: edge 0 forward and edge 1 reversed; excluding the reverse of the state's edge.
    const Case cases[] = {{a + 1, 0, {{t.edges[0].recordAddress, a}, {t.edges[1].recordAddress, b + 1}}},
                          {a + 1, 1, {{t.edges[1].recordAddress, b + 1}}},
                          {b, 1, {{t.edges[0].recordAddress, a}}},
                          {b + 1, 1, {{t.edges[0].recordAddress, a}, {t.edges[1].recordAddress, b + 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.element - a << " " << static_cast<int>(c.exclude));
        PolylineSearch lines;
        SearchState& st = lines.cursor.state();
        st.state = 1;
        st.position = x;
        st.element = ElementId{0, c.element, m.index};
        st.maxDistance = 0;
        st.excludeReverse = c.exclude;
        EXPECT_EQ(visits(lines, lines.begin(db, ExternFilter())), c.expected);
    }
}

TEST_F(Acceptance, AreasAtAPositionMustContainIt) {
    MapSpec s;
    s.format = searchFormat();
    ts::Area l;
    l.x = 1000;
    l.y = 1000;
    // An L: its box holds (1150, 1150), the area does not.
    l.nodes = {ts::AreaNode{{200, 0}, {}}, ts::AreaNode{{0, 100}, {}}, ts::AreaNode{{-100, 0}, {}},
               ts::AreaNode{{0, 100}, {}}, ts::AreaNode{{-100, 0}, {}}, ts::AreaNode{{0, -200}, {}}};
    s.root.areas = {l};
    const AddedMap m = add(s);
    const ts::TilePoint o = m.model.tiles[0].areas[0].start;
    auto at = [&](std::uint32_t dx, std::uint32_t dy) { return Position{o.x + (dx << 4), o.y + (dy << 4)}; };
    PolygonSearch areas;
    EXPECT_EQ(elements(areas, areas.beginOrderedByDistance(db, ExternFilter(), at(50, 150), 0.0, 0)),
              (std::set<std::uint64_t>{m.model.tiles[0].areas[0].recordAddress}));
    EXPECT_FALSE(areas.beginOrderedByDistance(db, ExternFilter(), at(150, 150), 0.0, 0));
}

TEST_F(Acceptance, AreaTargetBeforeTheFirstEntryEndsTheTile) {
    MapSpec s;
    s.format = searchFormat();
    s.root.areas = {strip(0, 100, 100, 50), strip(0, 300, 100, 50)};
    const AddedMap m = add(s);
    const ts::TileModel& t = m.model.tiles[0];
    struct Case {
        std::uint32_t target;
        std::set<std::uint64_t> expected;
    };
    const auto first = static_cast<std::uint32_t>(t.areas[0].recordAddress);
    const auto second = static_cast<std::uint32_t>(t.areas[1].recordAddress);
    // Inside the tile's data before its first area, between two entries, on each entry.
    const Case cases[] = {{first - 1, {}}, {first + 1, {}}, {first, {first}}, {second, {second}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        PolygonSearch areas;
        SearchState& st = areas.cursor.state();
        st.state = 2;
        st.element = ElementId{0, c.target, m.index};
        EXPECT_EQ(elements(areas, areas.begin(db, ExternFilter())), c.expected);
    }
}

TEST_F(Acceptance, HouseNumberSidesOfTypeCodes) {
    MapSpec left;
    left.format = searchFormat();
    left.format.typeCodePrefix = "4171";
    left.format.typeNameTypes = "Ort#1#lhnr";
    left.root.edges = {edge(0, 100, 100, {node(10, 0)})};
    MapSpec right = left;
    right.format.typeCodePrefix = "4172";
    right.format.typeNameTypes = "Ort#1#rhnr";
    add(left);
    add(right);
    const char* l = internTypeCode("41710000");
    const char* r = internTypeCode("41720000");
    EXPECT_TRUE(com::kest::quor::routing::TypeCodeEntry::hasLeftHouseNumbers(l));
    EXPECT_FALSE(com::kest::quor::routing::TypeCodeEntry::hasRightHouseNumbers(l));
    EXPECT_FALSE(com::kest::quor::routing::TypeCodeEntry::hasLeftHouseNumbers(r));
    EXPECT_TRUE(com::kest::quor::routing::TypeCodeEntry::hasRightHouseNumbers(r));
    const char* none = internTypeCode("41730000");
    EXPECT_FALSE(com::kest::quor::routing::TypeCodeEntry::hasLeftHouseNumbers(none));
    EXPECT_FALSE(com::kest::quor::routing::TypeCodeEntry::hasRightHouseNumbers(none));
}

}  // namespace
}  // namespace searchtest
