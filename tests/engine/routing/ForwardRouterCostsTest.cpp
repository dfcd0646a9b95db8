// Edge admission and costs of a side, asked directly of edges an adjacency search stands on: the
// one-way rule per side and visit direction, the turn rules, the distance bands, the alternative
// factor with the backward side's count, and the turn angle on hand-drawn shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "ForwardRouterFixture.h"
#include "RouteContextFixture.h"
#include "engine/access/AdjacencySearch.h"

namespace com::kest::quor::routing {
namespace {

using access::Position;

constexpr const char* kMotorway = "31011010";
constexpr const char* kMajor = "31011040";
constexpr const char* kPlain = "31011050";

class Costs : public ForwardRouterTest {
protected:
    // The default adjacency search at the node, standing on the directed edge from -> to.
    access::AdjacencySearch& standOn(const std::string& from, const std::string& to) {
        const std::uint32_t number = model().directed(from, to);
        access::AdjacencySearch* a = context.startAdjacency(at(model(), from), access::ElementId{}, 0, 10.0);
        for (int n = 0; a != nullptr && a->valid != 0 && n < 50; ++n, a->next()) {
            if (a->advanceId().number == number) return *a;
        }
        ADD_FAILURE() << "no edge " << from << "-" << to;
        return context.defaultAdjacency;
    }
    // A node at to, reached over from -> to with that edge's line type.
    RouteNode* arrivedOver(const std::string& from, const std::string& to, const char* typeCode) {
        RouteNode* p = side->newNode();
        p->position = at(model(), to);
        p->edge = access::ElementId{0, model().directed(from, to), model().index};
        p->typeIndex = lineTypeIndexOf(code(typeCode));
        p->state = kNodeClosed | kNodeWholeEdge;
        return p;
    }
    const ts::RoadMapModel& model() const { return maps.map("main"); }

    ts::RoadMaps maps;
};

struct OneWayCase {
    bool backward;
    const char* from;
    const char* to;
    bool obey;
    bool rejected;
};

void PrintTo(const OneWayCase& c, std::ostream* os) {
    *os << (c.backward ? "backward " : "forward ") << c.from << "-" << c.to << (c.obey ? " o=true" : "");
}

class OneWay : public Costs, public ::testing::WithParamInterface<OneWayCase> {};

TEST_P(OneWay, EachSideEntersAOneWayEdgeOnlyOneWay) {
    const OneWayCase& c = GetParam();
    ts::RoadMapBuilder b("A---B---C");
    b.cellSize(10, 10).road("A-B", "oneway").road("B-C");
    maps = open(b);
    ASSERT_TRUE(context.configure(std::string("tc=31011050,v=10") + (c.obey ? ",o=true" : ""), false));
    makeSide(c.backward);
    EXPECT_EQ(side->edgeRejected(ElementRef(standOn(c.from, c.to)), nullptr), c.rejected);
}

// A-B is digitised A to B and one-way; B-C is two-way.
INSTANTIATE_TEST_SUITE_P(Table, OneWay,
                         ::testing::Values(OneWayCase{false, "A", "B", true, false},
                                           OneWayCase{false, "B", "A", true, true},
                                           OneWayCase{true, "A", "B", true, true},
                                           OneWayCase{true, "B", "A", true, false},
                                           OneWayCase{false, "B", "A", false, false},
                                           OneWayCase{true, "A", "B", false, false},
                                           OneWayCase{false, "C", "B", true, false},
                                           OneWayCase{true, "B", "C", true, false}));

struct TurnCase {
    const char* arrivalCode;
    double degrees;  // the turn angle drawn: 180 straight on, 0 turning back
    bool straightLink;
    bool backward;
    bool rejected;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.arrivalCode << " at " << c.degrees << (c.straightLink ? " over a link" : "") << (c.backward ? " backward" : "");
}

class Turns : public Costs, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turns, LeavingAMotorwayOrAMajorRoadNeedsAWideEnoughAngle) {
    const TurnCase& c = GetParam();
    // A lies 100 m west of B; C 100 m from B at the bearing that makes the drawn turn angle: a
    // bearing of theta (counter-clockwise from east) turns by theta + 180, folded to 0..180.
    const double theta = (180.0 - c.degrees) * std::numbers::pi / 180.0;
    ts::RoadMapBuilder b("A---B---C");
    b.place("A", 0, 500).place("B", 100, 500).place("C", 100 + 100 * std::cos(theta), 500 + 100 * std::sin(theta));
    b.road("A-B", std::string("tc=") + c.arrivalCode).road("B-C", std::string("tc=") + kPlain);
    maps = open(b);
    ASSERT_TRUE(context.configure("tc=31011010,v=30|tc=31011040,v=20|tc=31011050,v=10", false));
    makeSide(c.backward);
    RouteNode* p = arrivedOver("A", "B", c.arrivalCode);
    if (c.straightLink) p->typeIndex = 0;
    EXPECT_EQ(side->edgeRejected(ElementRef(standOn("B", "C")), p), c.rejected);
}

INSTANTIATE_TEST_SUITE_P(Table, Turns,
                         ::testing::Values(TurnCase{kMotorway, 100.0, false, false, true},
                                           TurnCase{kMotorway, 100.0, false, true, false},
                                           TurnCase{kMotorway, 120.0, false, false, false},
                                           TurnCase{kMajor, 30.0, false, false, true},
                                           TurnCase{kMajor, 60.0, false, false, false},
                                           TurnCase{kMajor, 100.0, false, false, false},
                                           TurnCase{kMotorway, 30.0, true, false, false},
                                           TurnCase{kPlain, 10.0, false, false, false}));

TEST_F(Costs, TheDistanceBandDecidesWhetherAndHowDearlyAnEdgeIsUsed) {
    // B-C is 100 m; the origin lies 300 m or 700 m west of B, so B is in the near or the far band.
    ts::RoadMapBuilder b("A---B---C");
    b.place("A", 0, 0).place("B", 1000, 0).place("C", 1100, 0).road("A-B").road("B-C", "tc=31011060; lengths=100");
    maps = open(b);
    ASSERT_TRUE(context.configure("tc=31011050,v=10|tc=31011060,v=10,r=500|tc=31011060,v=0", false));
    struct Case {
        double originWest;
        bool rejected;
        double cost;
    };
    const Case cases[] = {{300.0, false, 10.0}, {700.0, true, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.originWest);
        makeSide();
        const Position bAt = at(model(), "B");
        const auto westUnits = static_cast<std::uint32_t>(std::lround(c.originWest * b.unitsXPerMetre()));
        ASSERT_TRUE(side->addOrigin(Position{bAt.x - westUnits, bAt.y}, 0.0, 10.0, 1, false));
        access::AdjacencySearch& bc = standOn("B", "C");
        EXPECT_EQ(side->edgeRejected(ElementRef(bc), nullptr), c.rejected);
        EXPECT_EQ(side->edgeCost(ElementRef(bc)), c.cost);
    }
}

TEST_F(Costs, EarlierResultsMakeAnEdgeDearerByHowOftenTheyUsedIt) {
    ts::RoadMapBuilder b("A-----B-----C");
    b.cellSize(10, 10).road("A-B", "lengths=120").road("B-C", "lengths=80");
    maps = open(b);
    ASSERT_TRUE(context.configure("alternative-penalty=1.5|tc=31011050,v=8,t=3", false));
    makeSide();
    ASSERT_TRUE(side->addOrigin(at(model(), "A"), 0.0, 10.0, 1, false));
    side->initialDistance = 400.0;
    // Without earlier results: length / c + t exactly.
    EXPECT_EQ(side->edgeCost(ElementRef(standOn("B", "C"))), 80.0 / 8 + 3);
    const access::ElementId bc{0, model().directed("B", "C"), model().index};
    previous.add(std::span<const access::ElementId>(&bc, 1));
    Position unused = Position::invalid;
    const double d = side->nearestEndpoint(at(model(), "B"), unused);
    ASSERT_GT(d, 50.0);
    const double once = side->edgeCost(ElementRef(standOn("B", "C")));
    EXPECT_DOUBLE_EQ(once, 13.0 * (1.0 / 400.0) * 1.5 * d * 2.0);
    previous.add(std::span<const access::ElementId>(&bc, 1));
    EXPECT_EQ(side->edgeCost(ElementRef(standOn("B", "C"))), 2.0 * once);
    // Another edge of the same map is not counted.
    EXPECT_EQ(side->edgeCost(ElementRef(standOn("A", "B"))), 120.0 / 8 + 3);
}

struct CountCase {
    bool backward;
    const char* from;
    const char* to;
    bool penalised;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << (c.backward ? "backward " : "forward ") << c.from << "-" << c.to;
}

class Counted : public Costs, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counted, TheBackwardSideCountsTheEdgeInTravelDirection) {
    const CountCase& c = GetParam();
    ts::RoadMapBuilder b("A-----B-----C");
    b.cellSize(10, 10).road("A-B", "lengths=60").road("B-C", "lengths=60");
    maps = open(b);
    ASSERT_TRUE(context.configure("tc=31011050,v=6", false));
    makeSide(c.backward);
    ASSERT_TRUE(side->addOrigin(at(model(), "C"), 0.0, 10.0, 1, false));
    side->initialDistance = 1.0;
    // An earlier route drove A to B: its element is the forward id 2k.
    const access::ElementId ab{0, model().directed("A", "B"), model().index};
    ASSERT_EQ(ab.number % 2, 0u);
    previous.add(std::span<const access::ElementId>(&ab, 1));
    const double cost = side->edgeCost(ElementRef(standOn(c.from, c.to)));
    if (c.penalised) {
        EXPECT_NE(cost, 10.0);
    } else {
        EXPECT_EQ(cost, 10.0);
    }
}

// The backward side walks the route A to B from B to A, visiting 2k + 1.
INSTANTIATE_TEST_SUITE_P(Table, Counted,
                         ::testing::Values(CountCase{false, "A", "B", true}, CountCase{true, "B", "A", true},
                                           CountCase{false, "B", "A", false}, CountCase{true, "A", "B", false},
                                           CountCase{false, "B", "C", false}, CountCase{true, "C", "B", false}));

TEST_F(Costs, StraightLinksAreNeverCountedAndTheBackwardSideHasLineType0) {
    ts::RoadMapBuilder b("A-----B");
    b.cellSize(10, 10).road("A-B", "lengths=60");
    maps = open(b);
    ASSERT_TRUE(context.configure("offroad=2|tc=31011050,v=6,t=1", false));
    makeSide(true);
    ASSERT_TRUE(side->addOrigin(at(model(), "A"), 0.0, 10.0, 1, false));
    side->initialDistance = 1.0;
    // Number 0 and its reverse 1 in the list: a link stays unpenalised.
    const access::ElementId ids[] = {{0, 2, 0}, {0, 1, 0}};
    previous.add(ids);
    side->setLinkTrace(at(model(), "A"), at(model(), "B"));
    EXPECT_EQ(side->edgeCost(ElementRef(side->linkTrace)), side->linkTrace.length / 2.0);

    RouteNode* p = side->newNode();
    p->cost = 4.0;
    RouteNode* s = side->newNode();
    side->setNodeCost(ElementRef(standOn("A", "B")), *s, p);
    EXPECT_EQ(s->position, at(model(), "B"));
    EXPECT_EQ(s->edge.number, model().directed("A", "B"));
    EXPECT_EQ(s->predecessor, p);
    EXPECT_EQ(s->typeIndex, 0u);
    EXPECT_EQ(s->cost, 4.0 + 60.0 / 6 + 1);
    // No target: the estimate adds 1e10 / the estimate speed (6, the greatest).
    EXPECT_EQ(s->estimate, s->cost + 1e10 / 6.0);
}

// Turn angles worked from the drawn plans.
class Angles : public Costs {
protected:
    double angle(const std::string& a, const std::string& b, const std::string& c) {
        access::PolylineSearch& arrival = db.polylineSearch;
        EXPECT_TRUE(access::PolylineSearch::beginAtElement(db, access::ElementId{0, model().directed(a, b), model().index},
                                                           arrival));
        return turnAngleAt(arrival, ElementRef(standOn(b, c)), 30.0);
    }
};

TEST_F(Angles, StraightOnIs180AndTurningBackIs0) {
    ts::RoadMapBuilder b("A-----B-----C");
    b.cellSize(10, 10).road("A-B").road("B-C");
    maps = open(b);
    ASSERT_TRUE(context.configure("tc=31011050,v=6", false));
    EXPECT_NEAR(angle("A", "B", "C"), 180.0, 0.1);
    EXPECT_NEAR(angle("A", "B", "A"), 0.0, 0.1);
    EXPECT_NEAR(angle("C", "B", "A"), 180.0, 0.1);
}

TEST_F(Angles, EdgesShorterThan30MetresUseTheirEntryAndFarEnd) {
    // 20 m each, C north of B: a left turn by 90 degrees, measured from A to C.
    ts::RoadMapBuilder b(R"(
    C
    |
    |
    |
A---B
)");
    b.cellSize(5, 5).road("A-B").road("B-C");
    maps = open(b);
    ASSERT_TRUE(context.configure("tc=31011050,v=6", false));
    EXPECT_NEAR(angle("A", "B", "C"), 90.0, 0.1);
}

TEST_F(Angles, ABendInsideThe30MetresTakesThePointAlongTheShape) {
    // B to C runs 10 m north to a shape point, then 40 m east. 30 m along: 20 m east and 10 m north
    // of B, a bearing of atan(10 / 20) = 26.565 degrees, so the angle is 180 - 26.565.
    ts::RoadMapBuilder b(R"(
    +-------C
    |
A---B
)");
    b.cellSize(5, 5).road("A-B").road("B-C");
    maps = open(b);
    ASSERT_TRUE(context.configure("tc=31011050,v=6", false));
    EXPECT_NEAR(angle("A", "B", "C"), 180.0 - 26.565051177, 0.2);
}

}  // namespace
}  // namespace com::kest::quor::routing
