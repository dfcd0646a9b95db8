// The junction edges kept per description: what they hold at a node is what a fresh junction search
// begun there yields, edge for edge, in one map and in two overlapping ones, however often and in
// whichever order the nodes are asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "engine/guidance/JunctionEdges.h"
#include "engine/routing/ElementRef.h"
#include "engine/routing/RoadFilter.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::guidance {
namespace {

namespace ts = velmo::testsupport;
using access::ElementId;
using access::Position;

// A T junction X: a two-way road W-X-E and a one-way road X to S.
ts::RoadMapBuilder tJunction() {
    ts::RoadMapBuilder b(R"(
W---X---E
    |
    |
    S
)");
    b.cellSize(10, 10).anchor(0x80000000u, 0x80000000u);
    b.road("W-X", "street=Weststrasse").road("X-E", "street=Oststrasse;kind=junction=roundabout");
    b.road("X-S", "street=Suedweg;oneway");
    return b;
}

struct Seen {
    ElementId id;
    ElementId reverse;
    std::string typeCode;
    bool against = false;
    std::string name;
    std::vector<Position> points;
    Position last = Position::invalid;
    double length = 0.0;
    bool hasKind = false;
    std::string kind;
    bool operator==(const Seen&) const = default;
};

// The edges of a fresh search at the node, and its tolerance after the walk.
std::vector<Seen> searched(access::Database& db, const access::ExternFilter& filter, const Position& at,
                           const ElementId& arriving, std::uint32_t& tolerance) {
    access::AdjacencySearch search;
    std::vector<Seen> out;
    if (search.beginAt(db, at, arriving, false, filter)) {
        while (search.valid != 0) {
            Seen s;
            s.reverse = search.reverseId();
            routing::ElementRef ref(search);
            s.id = ref.elementId();
            s.typeCode = ref.typeCode();
            s.against = search.cursor.oneWay != 0 && search.direction != 0;
            for (access::PointIterator& it = ref.pointIterator(); it.valid != 0; it.advance()) {
                s.points.push_back(it.position);
            }
            com::kest::base::KString name;
            ref.name(name);
            s.name = name;
            s.last = ref.lastPosition();
            s.length = ref.length();
            com::kest::base::KString kind;
            s.hasKind = ref.attribute("Bauart", kind);
            s.kind = kind;
            out.push_back(s);
            search.nextOrStop();
        }
    }
    tolerance = search.cursor.tolerance();
    return out;
}

std::vector<Seen> kept(JunctionEdges& edges, access::Database& db, const access::ExternFilter& filter,
                       const Position& at, const ElementId& arriving) {
    std::vector<Seen> out;
    for (const JunctionEdge& e : edges.at(db, at, arriving, filter)) {
        const auto points = edges.points(e);
        out.push_back({e.id, e.reverse, e.typeCode, e.leavesAgainst, std::string(e.name),
                       std::vector<Position>(points.begin(), points.end()), e.last, e.length, e.hasKind,
                       std::string(e.kind)});
    }
    return out;
}

// The ring walk goes on along a kept edge without the element search: standing that search on the
// edge gives the same id, end, length and points.
void expectElementSearchAgrees(access::Database& db, const std::vector<Seen>& edges) {
    for (const Seen& e : edges) {
        SCOPED_TRACE(e.name);
        access::PolylineSearch& search = db.polylineSearch;
        ASSERT_TRUE(access::PolylineSearch::beginAtElement(db, e.id, search));
        ASSERT_TRUE(search.valid != 0 && search.hasElement());
        routing::ElementRef ref(search);
        EXPECT_EQ(ref.elementId(), e.id);
        EXPECT_EQ(ref.lastPosition(), e.last);
        EXPECT_EQ(ref.length(), e.length);
        std::vector<Position> points;
        for (access::PointIterator& it = ref.pointIterator(); it.valid != 0; it.advance())
            points.push_back(it.position);
        EXPECT_EQ(points, e.points);
        com::kest::base::KString kind;
        EXPECT_EQ(ref.attribute("Bauart", kind), e.hasKind);
        EXPECT_EQ(std::string(kind), e.kind);
    }
}

class JunctionEdgesTest : public ts::RoadMapFixture {
  protected:
    void SetUp() override { routing::addRoadTypeCodes(filter); }
    routing::RoadFilter filter;
};

TEST_F(JunctionEdgesTest, TheJunctionHoldsWhatAFreshSearchYields) {
    const ts::RoadMaps maps = open(tJunction());
    const ts::RoadMapModel& m = maps.maps.front();
    const Position x{m.nodes.at("X").x, m.nodes.at("X").y};
    const ElementId fromWest{0, m.directed("W", "X"), m.index};
    access::AdjacencySearch search;
    JunctionEdges edges(search);
    std::uint32_t tolerance = 0;
    const std::vector<Seen> fresh = searched(db, filter, x, fromWest, tolerance);
    // Worked by hand: the three roads leave X, each a single segment starting there; the one-way
    // road is left along its direction.
    ASSERT_EQ(fresh.size(), 3u);
    std::vector<std::string> names;
    for (const Seen& s : fresh) {
        ASSERT_EQ(s.points.size(), 2u);
        EXPECT_EQ(s.points.front(), x);
        EXPECT_EQ(s.last, s.points.back());
        // The drawn roads are 40 and 30 m long.
        EXPECT_NEAR(s.length, s.name == "Suedweg" ? 30.0 : 40.0, 0.5) << s.name;
        EXPECT_FALSE(s.against) << s.name;
        names.push_back(s.name);
    }
    std::sort(names.begin(), names.end());
    for (const Seen& s : fresh)
        EXPECT_EQ(s.kind, s.name == "Oststrasse" ? "junction=roundabout" : "") << s.name;
    EXPECT_EQ(names, (std::vector<std::string>{"Oststrasse", "Suedweg", "Weststrasse"}));
    // At S only the one-way road leaves, against its direction.
    const Position s{m.nodes.at("S").x, m.nodes.at("S").y};
    std::uint32_t atS = 0;
    const std::vector<Seen> end = searched(db, filter, s, ElementId{0, m.directed("X", "S"), m.index}, atS);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_TRUE(end.front().against);
    EXPECT_EQ(end.front().reverse, (ElementId{0, m.directed("X", "S"), m.index}));
    expectElementSearchAgrees(db, fresh);
    expectElementSearchAgrees(db, end);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(kept(edges, db, filter, x, fromWest), fresh);
        EXPECT_EQ(edges.tolerance(), tolerance);
        EXPECT_EQ(kept(edges, db, filter, s, ElementId{0, m.directed("X", "S"), m.index}), end);
        EXPECT_EQ(edges.tolerance(), atS);
    }
}

void expectSameMeasure(const ElementMeasure& a, const ElementMeasure& b) {
    EXPECT_EQ(a.minTurn, b.minTurn);
    EXPECT_EQ(a.maxTurn, b.maxTurn);
    EXPECT_EQ(a.startHeading, b.startHeading);
    EXPECT_EQ(a.endHeading, b.endHeading);
    EXPECT_EQ(a.lastHeading, b.lastHeading);
    EXPECT_EQ(a.entryTurn, b.entryTurn);
    EXPECT_EQ(a.otherTurn, b.otherTurn);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.pointCount, b.pointCount);
    EXPECT_EQ(a.approachPoint, b.approachPoint);
    EXPECT_EQ(a.secondLastPoint, b.secondLastPoint);
}

TEST_F(JunctionEdgesTest, KeptMeasuresAreTheEdgesMeasuredFromThosePoints) {
    const ts::RoadMaps maps = open(tJunction());
    const ts::RoadMapModel& m = maps.maps.front();
    auto node = [&](const char* n) { return Position{m.nodes.at(n).x, m.nodes.at(n).y}; };
    const Position x = node("X");
    const ElementId fromWest{0, m.directed("W", "X"), m.index};
    access::AdjacencySearch search;
    JunctionEdges edges(search);
    // The approach and other points the walks pass, three times over: the later rounds read what
    // was kept.
    const std::vector<std::pair<Position, Position>> from = {
        {Position::invalid, Position::invalid},
        {node("W"), Position::invalid},
        {node("W"), node("E")},
        {node("E"), node("W")},
        {node("S"), node("W")},
        {Position::invalid, node("S")},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& [approach, other] : from) {
            for (const JunctionEdge& e : edges.at(db, x, fromWest, filter)) {
                SCOPED_TRACE(std::to_string(round) + " " + std::string(e.name));
                ElementMeasure direct;
                measurePositions(edges.points(e), approach, other, direct);
                expectSameMeasure(edges.measure(e, approach, other), direct);
            }
        }
    }
}

TEST_F(JunctionEdgesTest, EveryNodeAndArrivalOfTwoOverlappingMaps) {
    ts::RoadMapBuilder b = tJunction();
    b.map(ts::RoadMapOptions("first")).map(ts::RoadMapOptions("second"));
    const ts::RoadMaps maps = open(b);
    const ts::RoadMapModel& first = maps.map("first");
    const ts::RoadMapModel& second = maps.map("second");
    struct Ask {
        std::string node;
        ElementId arriving;
    };
    // Arriving in either map or on a straight connection (element 0): the tolerance, and in two
    // maps the edges, differ by the arrival's map.
    std::vector<Ask> asks;
    for (const char* n : {"X", "W", "E", "S"}) {
        asks.push_back({n, ElementId{0, first.directed("W", "X"), first.index}});
        asks.push_back({n, ElementId{0, second.directed("X", "E"), second.index}});
        asks.push_back({n, ElementId{0, 0, first.index}});
    }
    access::AdjacencySearch search;
    JunctionEdges edges(search);
    // Twice through, the second time from what is kept, with the nodes interleaved.
    for (int round = 0; round < 2; ++round) {
        for (const Ask& a : asks) {
            SCOPED_TRACE(std::to_string(round) + " " + a.node + " " + std::to_string(a.arriving.mapIndex()) +
                         ":" + std::to_string(a.arriving.number));
            const Position at{first.nodes.at(a.node).x, first.nodes.at(a.node).y};
            std::uint32_t tolerance = 0;
            const std::vector<Seen> fresh = searched(db, filter, at, a.arriving, tolerance);
            EXPECT_FALSE(fresh.empty());
            EXPECT_EQ(kept(edges, db, filter, at, a.arriving), fresh);
            expectElementSearchAgrees(db, fresh);
            EXPECT_EQ(edges.tolerance(), tolerance);
        }
    }
}

// A store too small for every node: the nodes that do not fit are searched afresh on each visit and
// yield the same edges, measures and tolerance, whether the full store stays full or is emptied
// before each node, and the bytes held never pass the budget.
TEST_F(JunctionEdgesTest, ABoundedStoreYieldsWhatAFreshSearchYields) {
    ts::RoadGridOptions o;
    o.columns = 12;
    o.rows = 2;
    o.spacing = 50.0;
    const ts::RoadMaps maps = open(ts::RoadMapBuilder::grid(o).anchor(0x80000000u, 0x80000000u));
    const ts::RoadMapModel& m = maps.maps.front();
    auto name = [](std::uint32_t i, std::uint32_t j) { return std::to_string(i) + "," + std::to_string(j); };
    struct Ask {
        Position at;
        ElementId arriving;
    };
    // Every node, arriving from its western neighbour (the first column from its eastern one).
    std::vector<Ask> asks;
    for (std::uint32_t j = 0; j < o.rows; ++j) {
        for (std::uint32_t i = 0; i < o.columns; ++i) {
            const std::string from = name(i == 0 ? 1 : i - 1, j);
            const ts::TilePoint& p = m.nodes.at(name(i, j));
            asks.push_back({Position{p.x, p.y}, ElementId{0, m.directed(from, name(i, j)), m.index}});
        }
    }
    const Position approach{m.nodes.at(name(0, 1)).x, m.nodes.at(name(0, 1)).y};
    // Asked twice through; the measures of each edge from the approach are checked on the way.
    auto walk = [&](JunctionEdges& edges, bool emptying) {
        for (int round = 0; round < 2; ++round) {
            for (std::size_t a = 0; a < asks.size(); ++a) {
                SCOPED_TRACE(std::to_string(round) + " node " + std::to_string(a));
                if (emptying) edges.emptyIfFull();
                std::uint32_t tolerance = 0;
                const std::vector<Seen> fresh = searched(db, filter, asks[a].at, asks[a].arriving, tolerance);
                ASSERT_FALSE(fresh.empty());
                EXPECT_EQ(kept(edges, db, filter, asks[a].at, asks[a].arriving), fresh);
                EXPECT_EQ(edges.tolerance(), tolerance);
                for (const JunctionEdge& e : edges.at(db, asks[a].at, asks[a].arriving, filter)) {
                    ElementMeasure direct;
                    measurePositions(edges.points(e), approach, Position::invalid, direct);
                    expectSameMeasure(edges.measure(e, approach, Position::invalid), direct);
                    if (edges.indexOf(e) != JunctionEdges::kNotKept) {
                        EXPECT_EQ(&edges.edge(edges.indexOf(e)), &e);
                    }
                }
            }
        }
    };
    access::AdjacencySearch search;
    JunctionEdges unbounded(search, std::numeric_limits<std::size_t>::max());
    walk(unbounded, false);
    ASSERT_EQ(unbounded.keptNodes(), asks.size());
    const std::size_t all = unbounded.heldBytes();
    ASSERT_GT(all, JunctionEdges::fixedBytes());
    const std::size_t nodeBytes = all - JunctionEdges::fixedBytes();
    // Nothing kept, a third and two thirds of what every node needs besides the measures table.
    for (const std::size_t budget : {std::size_t{0}, JunctionEdges::fixedBytes() + nodeBytes / 3,
                                     JunctionEdges::fixedBytes() + nodeBytes * 2 / 3}) {
        for (const bool emptying : {false, true}) {
            SCOPED_TRACE(std::to_string(budget) + (emptying ? " emptied" : " full"));
            JunctionEdges edges(search, budget);
            walk(edges, emptying);
            EXPECT_LE(edges.heldBytes(), budget);
            EXPECT_LT(edges.keptNodes(), asks.size());
            if (budget == 0) {
                EXPECT_EQ(edges.heldBytes(), 0u);
            } else {
                EXPECT_GT(edges.keptNodes(), 0u);
            }
        }
    }
}

}  // namespace
}  // namespace com::kest::quor::guidance
