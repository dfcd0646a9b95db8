// Attaching a side's targets and origins to the road edges near them, on small maps whose nodes
// stand at exact metres: junctions and edge interiors, the radius and maxEdges, the motorway
// barrier with and without a profile record for it, a later target owning a shared edge, the cost
// offset of the cheapest target link, an origin and a target on one edge, an origin equal to a
// target, and indoor points on a map without rooms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ForwardRouterFixture.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::routing {
namespace {

using access::Position;

// Roads of the default code cost metres / 10, straight links metres / 0.1.
constexpr const char* kRoadsOnly = "offroad=0.1|tc=31011050,v=10";
constexpr const char* kWithMotorways = "offroad=0.1|tc=31011050,v=10|tc=31011010,v=30";

// Three one-segment roads 0 to 100 m east: A-B 50 m north, the motorway M-N 20 m north and C-D at
// 0 m north.
ts::RoadMapBuilder threeRows(const char* middleType) {
    ts::RoadMapBuilder b(R"(
A-B
M-N
C-D
)");
    b.place("A", 0, 50).place("B", 100, 50).place("M", 0, 20).place("N", 100, 20).place("C", 0, 0).place("D", 100, 0);
    b.road("M-N", std::string("tc=") + middleType);
    return b;
}

// Two segments in a row: A at 0 m, B at 50 m, C at 100 m east.
ts::RoadMapBuilder twoSegments() {
    ts::RoadMapBuilder b("A-B-C");
    b.place("A", 0, 0).place("B", 50, 0).place("C", 100, 0);
    return b;
}

// Where a point attaches to a one-segment edge: the segment's nearest point, which the edge
// queries apply to each segment.
Position nearestOnSegment(const Position& p, const Position& a, const Position& b) {
    Position out;
    access::nearestPointOnSegment(p, a, b, out);
    return out;
}

class Attachment : public ForwardRouterTest {
protected:
    void openMap(const ts::RoadMapBuilder& builder, const char* profile) {
        maps_ = open(builder);
        unitsX_ = builder.unitsXPerMetre();
        ASSERT_TRUE(context.configure(profile, false));
        makeSide();
    }
    const ts::RoadMapModel& model() const { return maps_.map("main"); }
    // The position the metres east and north of node a (north by the exact y scale).
    Position near(const std::string& a, double east, double north) const {
        const Position p = at(model(), a);
        return Position{static_cast<std::uint32_t>(std::lround(p.x + east * unitsX_)),
                        static_cast<std::uint32_t>(std::lround(p.y + north * ts::kRoadUnitsYPerMetre))};
    }
    std::uint32_t directed(const std::string& a, const std::string& b) const { return model().directed(a, b); }
    std::set<std::uint32_t> targetNumbers() const {
        std::set<std::uint32_t> out;
        for (const auto& [id, target] : side->targetEdges) {
            EXPECT_EQ(id.mapIndex(), model().index);
            out.insert(id.number);
        }
        return out;
    }
    // The predecessor chain's positions from the node to its origin.
    static std::vector<Position> chain(const RouteNode* n) {
        std::vector<Position> out;
        for (int k = 0; n != nullptr && k < 100; n = n->predecessor, ++k) out.push_back(n->position);
        return out;
    }

    ts::RoadMaps maps_;
    double unitsX_ = 0.0;
};

TEST_F(Attachment, TargetOnAJunctionTakesTheArrivingEdgesInsideAnEdgeBothDirections) {
    openMap(twoSegments(), kRoadsOnly);
    struct Case {
        const char* name;
        double east;
        double north;
        std::set<std::uint32_t> expected;
    };
    const std::vector<Case> cases{
        // On B the edges leaving B would attach at their entry point.
        {"on the junction", 0, 0, {directed("A", "B"), directed("C", "B")}},
        // 5 m north of the middle of A-B: both directions; B-C lies 25 m away, beyond the radius.
        {"inside an edge", -25, 5, {directed("A", "B"), directed("B", "A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side->reset();
        const Position t = near("B", c.east, c.north);
        ASSERT_TRUE(side->addTarget(t, 0.0, 10.0, -1, false));
        side->begin();
        // No origin: the targets are attached, then there is nothing to expand.
        EXPECT_EQ(side->status, statusValue(RouterStatus::noStartFound));
        EXPECT_EQ(targetNumbers(), c.expected);
        for (const auto& [id, target] : side->targetEdges) {
            EXPECT_EQ(target.position, t);
            EXPECT_FALSE(target.indoor);
        }
    }
}

TEST_F(Attachment, OriginOnAJunctionOpensAtOnceInsideAnEdgePlacesAndOpensTheEnds) {
    openMap(twoSegments(), kRoadsOnly);
    const Position a = at(model(), "A"), b = at(model(), "B");

    // On B: one open origin node, whatever edge found it.
    ASSERT_TRUE(side->addOrigin(b, 0.0, 10.0, -1, false));
    side->begin();
    EXPECT_EQ(side->status, statusValue(RouterStatus::running));
    ASSERT_EQ(side->visited.size(), 1u);
    const RouteNode* n = side->findNode(b);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->state, kNodeOpen | kNodeOrigin);
    EXPECT_EQ(n->cost, 0.0);
    EXPECT_EQ(n->predecessor, nullptr);

    // 5 m north of the middle of A-B: the origin node placed on the edge after a 5 m link (cost
    // 50 by hand), each end open 25 m further along (2.5 more).
    side->reset();
    const Position o = near("A", 25, 5);
    ASSERT_TRUE(side->addOrigin(o, 0.0, 10.0, -1, false));
    side->begin();
    EXPECT_EQ(side->status, statusValue(RouterStatus::running));
    ASSERT_EQ(side->visited.size(), 3u);
    const Position x = nearestOnSegment(o, a, b);
    const RouteNode* n0 = side->findNode(x);
    ASSERT_NE(n0, nullptr);
    EXPECT_EQ(n0->state, kNodePlaced | kNodeOrigin);
    EXPECT_NEAR(n0->cost, 50.0, 0.1);
    EXPECT_EQ(n0->predecessor, nullptr);
    for (const Position& end : {a, b}) {
        const RouteNode* n1 = side->findNode(end);
        ASSERT_NE(n1, nullptr);
        EXPECT_EQ(n1->state, kNodeOpen | kNodeInsideEdge);
        EXPECT_EQ(n1->predecessor, n0);
        EXPECT_NEAR(n1->cost, 52.5, 0.1);
        EXPECT_EQ(n1->edge.number, end == a ? directed("B", "A") : directed("A", "B"));
    }
}

TEST_F(Attachment, AnOriginAboveAQuarterPointAttachesAtItsFoot) {
    openMap(twoSegments(), kRoadsOnly);
    const Position a = at(model(), "A"), b = at(model(), "B");
    // 5 m north of a quarter of A-B: as far from A as from the middle, but the foot is 5 m away.
    // By hand: the 5 m link costs 50, A lies 12.5 m on (1.25 more), B 37.5 m (3.75 more).
    ASSERT_TRUE(side->addOrigin(near("A", 12.5, 5), 0.0, 10.0, -1, false));
    side->begin();
    const RouteNode* n0 = side->findNode(nearestOnSegment(near("A", 12.5, 5), a, b));
    ASSERT_NE(n0, nullptr);
    EXPECT_LE(access::maxAxisDistance(n0->position, near("A", 12.5, 0)), 1u);
    EXPECT_NEAR(n0->cost, 50.0, 0.1);
    ASSERT_NE(side->findNode(a), nullptr);
    ASSERT_NE(side->findNode(b), nullptr);
    EXPECT_NEAR(side->findNode(a)->cost, 51.25, 0.1);
    EXPECT_NEAR(side->findNode(b)->cost, 53.75, 0.1);
}

TEST_F(Attachment, RadiusAndMaxEdgesLimitTheEdges) {
    // A point 5 m north of C-D (towards the middle row, a plain road here): C-D at 5 m, M-N at
    // 15 m, A-B at 45 m.
    openMap(threeRows("31011050"), kRoadsOnly);
    const std::set<std::uint32_t> cd{directed("C", "D"), directed("D", "C")};
    const std::set<std::uint32_t> mn{directed("M", "N"), directed("N", "M")};
    const std::set<std::uint32_t> ab{directed("A", "B"), directed("B", "A")};
    struct Case {
        const char* name;
        double radius;
        std::int32_t maxEdges;
        std::size_t count;
        // Every recorded edge is one of these; each of them is recorded when all is set.
        std::set<std::uint32_t> among;
        bool all;
    };
    std::set<std::uint32_t> cdmn = cd;
    cdmn.insert(mn.begin(), mn.end());
    std::set<std::uint32_t> every = cdmn;
    every.insert(ab.begin(), ab.end());
    const std::vector<Case> cases{
        {"radius 4 m: nothing", 4.0, -1, 0, {}, true},
        {"radius 10 m: the nearest road", 10.0, -1, 2, cd, true},
        {"radius 20 m: two roads", 20.0, -1, 4, cdmn, true},
        {"maxEdges -1: every edge", 100.0, -1, 6, every, true},
        {"maxEdges 1: one direction of the nearest", 100.0, 1, 1, cd, false},
        {"maxEdges 3: the nearest both ways, then one more", 100.0, 3, 3, cdmn, false},
        {"maxEdges 0: nothing", 100.0, 0, 0, {}, true},
        {"no limit to the radius", 1e10, -1, 6, every, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        side->reset();
        ASSERT_TRUE(side->addOrigin(near("A", 50, 30), 0.0, 40.0, -1, false));
        ASSERT_TRUE(side->addTarget(near("C", 50, 5), 0.0, c.radius, c.maxEdges, false));
        side->begin();
        const std::set<std::uint32_t> got = targetNumbers();
        EXPECT_EQ(got.size(), c.count);
        for (std::uint32_t n : got) EXPECT_EQ(c.among.count(n), 1u) << n;
        if (c.all) {
            EXPECT_EQ(got, c.among);
        } else if (c.count >= 2) {
            // Nearest first: both directions of C-D come before anything farther.
            EXPECT_EQ(got.count(directed("C", "D")) + got.count(directed("D", "C")), 2u);
        }
        // Without any edge the side stops with "no target".
        EXPECT_EQ(side->status, c.count == 0 ? statusValue(RouterStatus::noDestinationFound)
                                             : statusValue(RouterStatus::running));
    }
}

TEST_F(Attachment, OnlyAdmittedEdgesCountTowardsMaxEdges) {
    // A-B one-way eastwards, obeyed: the forward side reaches a target over A->B only, the
    // backward side (walking against the travel direction) over B->A only. With maxEdges 1 the
    // rejected direction does not use up the one edge, whichever comes first.
    ts::RoadMapBuilder b("A-B");
    b.place("A", 0, 0).place("B", 50, 0).road("A-B", "oneway");
    struct Case {
        bool backward;
        std::int32_t maxEdges;
        std::uint32_t expected;
    };
    for (const Case& c : {Case{false, 1, 0}, Case{false, -1, 0}, Case{true, 1, 1}, Case{true, -1, 1}}) {
        SCOPED_TRACE(std::string(c.backward ? "backward" : "forward") + " maxEdges " + std::to_string(c.maxEdges));
        if (side == nullptr) openMap(b, "offroad=0.1|tc=31011050,v=10,o=true");
        side->reset();
        side->backward = c.backward;
        ASSERT_TRUE(side->addTarget(near("A", 20, 5), 0.0, 10.0, c.maxEdges, false));
        side->begin();
        const std::uint32_t expected = c.expected == 0 ? directed("A", "B") : directed("B", "A");
        EXPECT_EQ(targetNumbers(), std::set<std::uint32_t>{expected});
    }
}

struct BarrierCase {
    const char* name;
    const char* middleType;
    const char* profile;
    bool middleAttached;
    bool farAttached;
};

void PrintTo(const BarrierCase& c, std::ostream* os) { *os << c.name; }

class Barrier : public Attachment, public ::testing::WithParamInterface<BarrierCase> {};

TEST_P(Barrier, NoStraightLinkCrossesTheFirstMotorway) {
    // The point 5 m south of the middle road M-N: C-D lies 15 m south on the same side, A-B 25 m
    // north beyond the middle road.
    const BarrierCase& c = GetParam();
    openMap(threeRows(c.middleType), c.profile);
    ASSERT_TRUE(side->addOrigin(near("C", 50, -30), 0.0, 40.0, -1, false));
    ASSERT_TRUE(side->addTarget(near("M", 50, -5), 0.0, 100.0, -1, false));
    side->begin();
    std::set<std::uint32_t> expected{directed("C", "D"), directed("D", "C")};
    if (c.middleAttached) expected.insert({directed("M", "N"), directed("N", "M")});
    if (c.farAttached) expected.insert({directed("A", "B"), directed("B", "A")});
    EXPECT_EQ(targetNumbers(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Attachment, Barrier,
    ::testing::Values(BarrierCase{"motorway without a profile record", "31011010", kRoadsOnly, false, false},
                      BarrierCase{"motorway with a profile record", "31011010", kWithMotorways, true, false},
                      BarrierCase{"a plain road in the middle", "31011050", kRoadsOnly, true, true}));

TEST_F(Attachment, LaterTargetOwnsASharedEdgeAndTheCheapestLinkSetsTheOffset) {
    openMap(twoSegments(), kRoadsOnly);
    // 8 m north of A-B 10 m from A, then 5 m north of it 10 m from B.
    const Position t1 = near("A", 10, 8), t2 = near("A", 40, 5);
    ASSERT_TRUE(side->addTarget(t1, 0.0, 10.0, -1, false));
    ASSERT_TRUE(side->addTarget(t2, 0.0, 10.0, -1, false));
    side->begin();
    ASSERT_EQ(targetNumbers(), (std::set<std::uint32_t>{directed("A", "B"), directed("B", "A")}));
    for (const auto& [id, target] : side->targetEdges) EXPECT_EQ(target.position, t2);
    // The least link is 5 m long and costs 5 / 0.1: the offset is 10 times minus that length.
    EXPECT_NEAR(side->costOffset, -10.0 * 5.0, 0.1);

    // In the other order t1 owns the edge; the offset is the same.
    side->reset();
    ASSERT_TRUE(side->addTarget(t2, 0.0, 10.0, -1, false));
    ASSERT_TRUE(side->addTarget(t1, 0.0, 10.0, -1, false));
    side->begin();
    for (const auto& [id, target] : side->targetEdges) EXPECT_EQ(target.position, t1);
    EXPECT_NEAR(side->costOffset, -50.0, 0.1);

    // No target at all: the offset rises by 1.0.
    side->reset();
    ASSERT_TRUE(side->addOrigin(t1, 0.0, 10.0, -1, false));
    side->begin();
    EXPECT_EQ(side->costOffset, 1.0);
    EXPECT_TRUE(side->targetEdges.empty());
}

TEST_F(Attachment, OriginAndTargetOnOneEdgeReachTheTargetWhileBeginning) {
    openMap(twoSegments(), kRoadsOnly);
    const Position a = at(model(), "A"), b = at(model(), "B");
    // The origin 5 m north of A-B 10 m from A, the target 5 m north of it 10 m from B.
    const Position o = near("A", 10, 5), t = near("A", 40, 5);
    ASSERT_TRUE(side->addOrigin(o, 0.0, 10.0, -1, false));
    ASSERT_TRUE(side->addTarget(t, 0.0, 10.0, -1, false));
    side->begin();
    ASSERT_NE(side->best, nullptr);
    EXPECT_EQ(side->best->position, t);
    // Two 5 m links and 30 m of road: 50 + 3 + 50.
    EXPECT_NEAR(side->best->cost, 103.0, 0.2);
    const Position xo = nearestOnSegment(o, a, b), xt = nearestOnSegment(t, a, b);
    EXPECT_EQ(chain(side->best), (std::vector<Position>{t, xt, xo}));
    EXPECT_EQ(side->findNode(xt)->state, kNodePlaced | kNodeInsideEdge);
    EXPECT_EQ(side->best->state, kNodePlaced);
    // Walking B-A from the origin leaves the target behind: only the ends are open.
    EXPECT_EQ(side->visited.size(), 5u);
    EXPECT_TRUE(side->findNode(a)->has(kNodeOpen));
    EXPECT_TRUE(side->findNode(b)->has(kNodeOpen));
    EXPECT_EQ(side->status, statusValue(RouterStatus::running));
}

TEST_F(Attachment, SearchLeavesARecordedEdgeAtTheTarget) {
    openMap(twoSegments(), kRoadsOnly);
    const Position a = at(model(), "A"), b = at(model(), "B"), c = at(model(), "C");
    // The origin 5 m north of A-B 10 m from A, the target 5 m north of B-C 30 m from B.
    const Position o = near("A", 10, 5), t = near("B", 30, 5);
    ASSERT_TRUE(side->addOrigin(o, 0.0, 10.0, -1, false));
    ASSERT_TRUE(side->addTarget(t, 0.0, 10.0, -1, false));
    side->begin();
    EXPECT_EQ(side->best, nullptr);
    runOut();
    EXPECT_EQ(side->status, statusValue(RouterStatus::finishedWithResult));
    ASSERT_NE(side->best, nullptr);
    // By hand: the 5 m link, 40 m to B, 30 m along B-C, the 5 m link: 50 + 4 + 3 + 50. The way
    // round over C (50 + 4 + 5 + 2 + 50) costs more.
    EXPECT_NEAR(side->best->cost, 107.0, 0.2);
    const Position xo = nearestOnSegment(o, a, b), xt = nearestOnSegment(t, b, c);
    EXPECT_EQ(chain(side->best), (std::vector<Position>{t, xt, b, xo}));
    EXPECT_EQ(side->findNode(xt)->edge.number, directed("B", "C"));
}

// Three segments in a row whose stored lengths are three times, three times and four times the
// drawn ones: A at 0 m, B at 50 m (stored 150), C at 150 m (stored 300), D at 200 m (stored 200).
ts::RoadMapBuilder stretchedSegments() {
    ts::RoadMapBuilder b("A-B-C-D");
    b.place("A", 0, 0).place("B", 50, 0).place("C", 150, 0).place("D", 200, 0);
    b.road("A-B", "lengths=150").road("B-C", "lengths=300").road("C-D", "lengths=200");
    return b;
}

struct PartialCostCase {
    const char* name;
    const char* originNode;  // the point lies the metres east and north of this node
    double originEast, originNorth;
    const char* targetNode;
    double targetEast, targetNorth;
    double cost;  // worked by hand: whole edges over their stored length, parts over their drawn one
};

void PrintTo(const PartialCostCase& c, std::ostream* os) { *os << c.name; }

class PartialCost : public Attachment, public ::testing::WithParamInterface<PartialCostCase> {};

// A part of an edge is a trace: it costs its own drawn length, not a share of the edge's stored
// length. Where a map stores longer lengths than it draws, the last edge into a target on a
// junction is therefore cheaper than the same edge traversed whole further on.
TEST_P(PartialCost, PartsOfEdgesCostTheirDrawnLength) {
    const PartialCostCase& c = GetParam();
    openMap(stretchedSegments(), kRoadsOnly);
    const Position o = near(c.originNode, c.originEast, c.originNorth);
    const Position t = near(c.targetNode, c.targetEast, c.targetNorth);
    ASSERT_TRUE(side->addOrigin(o, 0.0, 10.0, -1, false));
    ASSERT_TRUE(side->addTarget(t, 0.0, 10.0, -1, false));
    side->begin();
    runOut();
    EXPECT_EQ(side->status, statusValue(RouterStatus::finishedWithResult));
    ASSERT_NE(side->best, nullptr);
    EXPECT_EQ(side->best->position, t);
    EXPECT_NEAR(side->best->cost, c.cost, 0.2);
}

INSTANTIATE_TEST_SUITE_P(
    StoredLongerThanDrawn, PartialCost,
    ::testing::Values(
        // Links of 5 m (50 each), 40 m drawn of A-B to B (4), B-C whole (300 m stored: 30), 20 m
        // drawn of C-D (2). A share of the stored lengths would give 12 and 8 for the parts: 150.
        PartialCostCase{"InsideEdges", "A", 10, 5, "C", 20, 5, 50 + 4 + 30 + 2 + 50},
        // On junctions: no links; A-B whole (150 m stored: 15), then B-C up to the target at its
        // far end as a part (100 m drawn: 10). Over stored lengths alone the route costs 45.
        PartialCostCase{"OnJunctions", "A", 0, 0, "C", 0, 0, 15 + 10},
        // From inside A-B (10 m drawn to B: 1) to the junction D: B-C whole (30), C-D as a part
        // (50 m drawn: 5).
        PartialCostCase{"InsideToJunction", "A", 40, 5, "D", 0, 0, 50 + 1 + 30 + 5}),
    [](const ::testing::TestParamInfo<PartialCostCase>& p) { return std::string(p.param.name); });

TEST_F(Attachment, OriginEqualToATargetStopsBeforeAnyEdgeIsSearched) {
    openMap(twoSegments(), kRoadsOnly);
    const Position p = near("A", 25, 5);
    struct Case {
        double targetLevel;
        bool equal;
    };
    for (const Case& c : {Case{0.0, true}, Case{1.0, false}}) {
        SCOPED_TRACE(c.targetLevel);
        side->reset();
        ASSERT_TRUE(side->addOrigin(p, 0.0, 10.0, -1, false));
        ASSERT_TRUE(side->addTarget(p, c.targetLevel, 10.0, -1, false));
        side->begin();
        if (c.equal) {
            EXPECT_EQ(side->status, statusValue(RouterStatus::equalStartDestination));
            EXPECT_TRUE(side->targetEdges.empty());
            EXPECT_EQ(side->visited.size(), 0u);
            EXPECT_FALSE(side->running);
        } else {
            EXPECT_EQ(side->targetEdges.size(), 2u);
            EXPECT_NE(side->status, statusValue(RouterStatus::equalStartDestination));
        }
    }
}

TEST_F(Attachment, IndoorPointsOnAMapWithoutRooms) {
    openMap(twoSegments(), kRoadsOnly);
    const Position p = near("A", 25, 5);
    // No room to snap into, so no indoor point is added.
    EXPECT_FALSE(side->addOrigin(p, 0.0, 10.0, kIndoorMaxEdges, false));
    EXPECT_FALSE(side->addTarget(p, 0.0, 10.0, kIndoorMaxEdges, true));
    EXPECT_TRUE(side->origins.empty());
    EXPECT_TRUE(side->targets.empty());

    // An indoor first target keeps the side going though no edge was recorded for it; its
    // context has no room, so it collects no ways.
    RoutePoint indoor;
    indoor.position = near("C", 10, 20);
    indoor.radius = kIndoorRadius;
    indoor.maxEdges = kIndoorMaxEdges;
    indoor.indoor = true;
    side->targets.add(indoor);
    ASSERT_TRUE(side->addOrigin(p, 0.0, 10.0, -1, false));
    side->begin();
    EXPECT_TRUE(side->targetEdges.empty());
    EXPECT_EQ(side->status, statusValue(RouterStatus::running));
    EXPECT_EQ(side->costOffset, 1.0);
    // An indoor origin, the same: no node.
    side->restart();
    side->origins.clear();
    indoor.position = near("C", 20, 20);
    side->origins.add(indoor);
    side->begin();
    EXPECT_EQ(side->visited.size(), 0u);
    EXPECT_EQ(side->status, statusValue(RouterStatus::noStartFound));
}

}  // namespace
}  // namespace com::kest::quor::routing
