// One side's search on small hand-drawn maps: merging nodes reached twice, pruning, the lists'
// nearest points, the cross-map link, and nodes staying readable until the side is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForwardRouterFixture.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::routing {
namespace {

using access::Position;

// A square of four nodes, 100 m a side, with stored lengths.
ts::RoadMapBuilder square(const std::string& ab, const std::string& ac, const std::string& bd,
                          const std::string& cd) {
    ts::RoadMapBuilder b(R"(
A---B
|   |
C---D
)");
    b.cellSize(25, 50)
        .road("A-B", "lengths=" + ab)
        .road("A-C", "lengths=" + ac)
        .road("B-D", "lengths=" + bd)
        .road("C-D", "lengths=" + cd);
    return b;
}

class Search : public ForwardRouterTest {};

TEST_F(Search, ANodeReachedAgainAtEqualCostKeepsItsFirstPredecessor) {
    const ts::RoadMaps maps = open(square("10", "20", "20", "10"));
    const ts::RoadMapModel& m = maps.map("main");
    ASSERT_TRUE(context.configure("tc=31011050,v=1", false));
    makeSide();
    openAt(at(m, "A"));
    runOut();
    const RouteNode* d = side->findNode(at(m, "D"));
    ASSERT_NE(d, nullptr);
    // B (10) is expanded before C (20); both lead to D at 30.
    EXPECT_EQ(d->cost, 30.0);
    ASSERT_NE(d->predecessor, nullptr);
    EXPECT_EQ(d->predecessor->position, at(m, "B"));
    EXPECT_EQ(d->edge.number, m.directed("B", "D"));
    EXPECT_EQ(side->expansions, 4u);
}

// B reached from A directly and again over C and F.
ts::RoadMapBuilder detour(const std::string& ab, const std::string& ac, const std::string& cfb) {
    ts::RoadMapBuilder b(R"(
A---B---E
|   |
C---F
)");
    b.cellSize(25, 50)
        .road("A-B", "lengths=" + ab)
        .road("A-C", "lengths=" + ac)
        .road("C-F-B", cfb)
        .road("B-E", "lengths=10");
    return b;
}

TEST_F(Search, AClosedNodeImprovedLaterTakesTheNewCostButIsNotExpandedAgain) {
    // C-F-B is one-way with a negative fixed cost: reached from C, the closed B gets cheaper.
    const ts::RoadMaps maps = open(detour("10", "15", "tc=31011060; oneway; lengths=5,5"));
    const ts::RoadMapModel& m = maps.map("main");
    ASSERT_TRUE(context.configure("tc=31011050,v=1|tc=31011060,v=1,t=-25,o=true", false));
    makeSide();
    openAt(at(m, "A"));
    runOut();
    const RouteNode* node = side->findNode(at(m, "B"));
    ASSERT_NE(node, nullptr);
    // 15 + (5 - 25) + (5 - 25), over F, after B was expanded at 10.
    EXPECT_EQ(node->cost, -25.0);
    EXPECT_TRUE(node->has(kNodeClosed));
    ASSERT_NE(node->predecessor, nullptr);
    EXPECT_EQ(node->predecessor->position, at(m, "F"));
    // E keeps the cost of B's only expansion: 10 + 10.
    const RouteNode* e = side->findNode(at(m, "E"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cost, 20.0);
    EXPECT_EQ(side->expansions, 5u);
}

TEST_F(Search, AnOpenNodeImprovedIsExpandedOnceWithTheLowerCost) {
    const ts::RoadMaps maps = open(detour("30", "5", "lengths=2,3"));
    const ts::RoadMapModel& m = maps.map("main");
    ASSERT_TRUE(context.configure("tc=31011050,v=1", false));
    makeSide();
    openAt(at(m, "A"));
    runOut();
    const RouteNode* node = side->findNode(at(m, "B"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->cost, 10.0);
    EXPECT_EQ(node->predecessor->position, at(m, "F"));
    const RouteNode* e = side->findNode(at(m, "E"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cost, 20.0);
    EXPECT_EQ(e->predecessor, node);
    // A, C, F, B once, E: the dead entry of B at 30 is dropped unexpanded.
    EXPECT_EQ(side->expansions, 5u);
    EXPECT_EQ(side->visited.size(), 5u);
}

// Nodes placed by hand through the side's own operations.
class Nodes : public ForwardRouterTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.configure("tc=31011050,v=1", false));
        makeSide();
    }
    RouteNode* place(std::uint32_t x, double cost, double estimate, std::uint8_t state, RouteNode* predecessor = nullptr) {
        RouteNode* n = side->newNode();
        n->position = Position{x, 1000};
        n->cost = cost;
        n->estimate = estimate;
        n->state = state;
        n->predecessor = predecessor;
        if (!side->insertOrImprove(*n)) {
            side->recycleNode(n);
            return nullptr;
        }
        return n;
    }
};

TEST_F(Nodes, OpenNodesBeyondBestPlusTheOffsetArePrunedAndStayVisited) {
    RouteNode* target = place(1, 5.0, 5.0, kNodePlaced);
    ASSERT_NE(target, nullptr);
    place(2, 3.0, 3.0, kNodeOpen);
    place(3, 1.0, 7.0, kNodeOpen);
    place(4, 1.0, 5.5, kNodeOpen);
    side->best = target;
    side->costOffset = 0.5;
    side->dropNotOpenTop();
    ASSERT_TRUE(side->popNext());
    EXPECT_EQ(side->current->position.x, 2u);
    EXPECT_TRUE(side->current->has(kNodeClosed));
    // 5.5 is not above 5 + 0.5; 7 is.
    ASSERT_TRUE(side->popNext());
    EXPECT_EQ(side->current->position.x, 4u);
    EXPECT_FALSE(side->popNext());
    EXPECT_FALSE(side->running);
    const RouteNode* pruned = side->findNode(Position{3, 1000});
    ASSERT_NE(pruned, nullptr);
    EXPECT_TRUE(pruned->has(kNodeOpen));
    EXPECT_EQ(side->visited.size(), 4u);
}

TEST_F(Nodes, APointCannotBeAddedWhileTheSideRuns) {
    place(1, 0.0, 0.0, kNodeOpen | kNodeOrigin);
    side->dropNotOpenTop();
    ASSERT_TRUE(side->running);
    EXPECT_FALSE(side->addOrigin(Position{5, 5}, 0.0, 10.0, 1, false));
    EXPECT_FALSE(side->addTarget(Position{5, 5}, 0.0, 10.0, 1, false));
    EXPECT_TRUE(side->origins.empty());
    EXPECT_TRUE(side->targets.empty());
    side->reset();
    EXPECT_TRUE(side->addOrigin(Position{5, 5}, 0.0, 10.0, 1, false));
    EXPECT_EQ(side->origins.size(), 1u);
}

TEST_F(Nodes, EqualCostKeepsTheFirstAndALowerCostMergesIntoPlacedAndClosedNodes) {
    RouteNode* first = place(1, 0.0, 0.0, kNodeOpen | kNodeOrigin);
    RouteNode* placed = place(2, 8.0, 8.0, kNodePlaced | kNodeInsideEdge, first);
    ASSERT_NE(placed, nullptr);
    // Equal: refused, nothing changes.
    RouteNode* other = place(7, 0.0, 0.0, kNodeOpen);
    EXPECT_EQ(place(2, 8.0, 8.0, kNodePlaced, other), nullptr);
    EXPECT_EQ(placed->predecessor, first);
    // Lower into a placed node: it takes the data and, now open, enters the heap.
    EXPECT_EQ(place(2, 6.0, 6.0, kNodeOpen | kNodeWholeEdge, other), nullptr);
    EXPECT_EQ(side->findNode(Position{2, 1000}), placed);
    EXPECT_EQ(placed->cost, 6.0);
    EXPECT_EQ(placed->predecessor, other);
    EXPECT_EQ(placed->state, kNodeOpen | kNodeWholeEdge);
    // Lower into a closed node: the data, but closed again and not pushed.
    placed->state = kNodeClosed | kNodeWholeEdge;
    const std::size_t heap = side->open.size();
    EXPECT_EQ(place(2, 4.0, 4.0, kNodeOpen | kNodeInsideEdge, first), nullptr);
    EXPECT_EQ(placed->cost, 4.0);
    EXPECT_EQ(placed->state, kNodeClosed | kNodeInsideEdge);
    EXPECT_EQ(side->open.size(), heap);
}

TEST_F(Nodes, ANodeWhosePredecessorDiedWalksItsChainToTheOrigin) {
    RouteNode* origin = place(1, 0.0, 0.0, kNodeOpen | kNodeOrigin);
    RouteNode* middle = place(2, 10.0, 10.0, kNodeOpen, origin);
    RouteNode* leaf = place(3, 12.0, 12.0, kNodePlaced, middle);
    ASSERT_NE(leaf, nullptr);
    // The open middle node is replaced: it dies but stays readable.
    RouteNode* better = place(2, 4.0, 4.0, kNodeOpen, origin);
    ASSERT_NE(better, nullptr);
    EXPECT_TRUE(middle->isDead());
    EXPECT_EQ(side->findNode(Position{2, 1000}), better);
    std::vector<std::uint32_t> chain;
    for (const RouteNode* n = leaf; n != nullptr && chain.size() < side->nodeCount(); n = n->predecessor) {
        chain.push_back(n->position.x);
    }
    EXPECT_EQ(chain, (std::vector<std::uint32_t>{3, 2, 1}));
    // The dead entry comes off the heap before the live ones.
    side->dropNotOpenTop();
    ASSERT_TRUE(side->popNext());
    EXPECT_EQ(side->current, origin);
    ASSERT_TRUE(side->popNext());
    EXPECT_EQ(side->current, better);
}

TEST_F(Nodes, APrunedNodeReplacedLaterIsReleasedWithThePool) {
    RouteNode* target = place(1, 1.0, 1.0, kNodePlaced);
    place(2, 5.0, 5.0, kNodeOpen);
    side->best = target;
    side->dropNotOpenTop();
    EXPECT_FALSE(side->popNext());
    // The pruned node is open in the set but no longer in the heap; a cheaper one replaces it.
    RouteNode* replacement = place(2, 0.5, 0.5, kNodeOpen);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(side->open.size(), 1u);
    // Under the sanitizer build, clearing and destruction leave no leak report.
    side->restart();
    EXPECT_EQ(side->visited.size(), 0u);
    EXPECT_TRUE(side->open.empty());
    EXPECT_EQ(side->best, nullptr);
    EXPECT_EQ(side->current, nullptr);
    EXPECT_NE(side->scratch, nullptr);
    EXPECT_EQ(side->nodeCount(), 1u);
}

TEST_F(Search, ResetAndDestructionInTheMiddleOfASearchReleaseEveryNode) {
    const ts::RoadMaps maps = open(square("10", "20", "20", "10"));
    const ts::RoadMapModel& m = maps.map("main");
    ASSERT_TRUE(context.configure("tc=31011050,v=1", false));
    makeSide();
    openAt(at(m, "A"));
    side->step();
    side->step();
    ASSERT_TRUE(side->isActive());
    side->reset();
    EXPECT_EQ(side->status, statusValue(RouterStatus::stopped));
    EXPECT_TRUE(side->origins.empty());
    EXPECT_EQ(side->expansions, 0u);
    EXPECT_EQ(side->costOffset, 0.0);
    EXPECT_EQ(side->initialDistance, 1e10);
    EXPECT_EQ(side->nearestDistance, 1e10);
    EXPECT_EQ(side->nearestPosition, Position::invalid);
    openAt(at(m, "A"));
    side->step();
    side->step();
    // Destroyed running.
    side.reset();
}

TEST_F(Search, ALinkJoinsTwoOverlappingMapsAtTheOtherMapsEntryPoint) {
    ts::RoadMapBuilder b(R"(
A---B---C
)");
    b.cellSize(20, 20)
        .road("A-B", "lengths=40; maps=north")
        .road("B-C", "lengths=60; maps=south")
        .map(ts::RoadMapOptions("north"))
        .map(ts::RoadMapOptions("south").offset(3, -2));
    const ts::RoadMaps maps = open(b);
    const ts::RoadMapModel& north = maps.map("north");
    const ts::RoadMapModel& south = maps.map("south");
    ASSERT_TRUE(context.configure("tc=31011050,v=2", false));
    makeSide();
    openAt(at(north, "A"));
    runOut();
    const RouteNode* seam = side->findNode(at(north, "B"));
    ASSERT_NE(seam, nullptr);
    EXPECT_EQ(seam->cost, 20.0);
    const RouteNode* link = side->findNode(at(south, "B"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->predecessor, seam);
    EXPECT_EQ(link->edge.number, 0u);
    EXPECT_EQ(link->cost, seam->cost);
    EXPECT_EQ(link->estimate, seam->estimate);
    EXPECT_EQ(link->typeIndex, seam->typeIndex);
    const RouteNode* c = side->findNode(at(south, "C"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->predecessor, link);
    EXPECT_EQ(c->cost, 50.0);
    EXPECT_EQ(c->edge.number, south.directed("B", "C"));
    EXPECT_EQ(c->edge.mapIndex(), south.index);
}

TEST_F(Nodes, NearestPointsOfTheListsByThePackedApproximation) {
    Position out{77, 77};
    EXPECT_EQ(side->nearestOrigin(Position{1000, 1000}, out), 1e10);
    EXPECT_EQ(side->nearestTarget(Position{1000, 1000}, out), 1e10);
    EXPECT_EQ(side->nearestEndpoint(Position{1000, 1000}, out), 1e10);
    EXPECT_EQ(out, (Position{77, 77}));
    // Two targets at the same packed distance: the first; the origin only when strictly nearer.
    const Position p{0x80000000u, 0x80000000u};
    ASSERT_TRUE(side->addTarget(Position{p.x + 4000, p.y}, 0.0, 10.0, 1, false));
    ASSERT_TRUE(side->addTarget(Position{p.x - 4000, p.y}, 0.0, 10.0, 1, false));
    ASSERT_TRUE(side->addOrigin(Position{p.x, p.y + 8000}, 0.0, 10.0, 1, false));
    // 4000 x units at the equator are 4000 / 107.28 m; 8000 y units 8000 / 214.56 m.
    const double fourThousandX = side->nearestTarget(p, out);
    EXPECT_EQ(out, (Position{p.x + 4000, p.y}));
    EXPECT_NEAR(fourThousandX, 4000.0 / ts::kRoadUnitsXPerMetreAtEquator, 0.5);
    out = Position{77, 77};
    EXPECT_NEAR(side->nearestOrigin(p, out), 8000.0 / ts::kRoadUnitsYPerMetre, 0.5);
    EXPECT_EQ(out, (Position{p.x, p.y + 8000}));
    // Equal distances: the target.
    out = Position{77, 77};
    side->nearestEndpoint(p, out);
    EXPECT_EQ(out, (Position{p.x + 4000, p.y}));
    // An origin strictly nearer wins.
    ASSERT_TRUE(side->addOrigin(Position{p.x, p.y + 2000}, 0.0, 10.0, 1, false));
    out = Position{77, 77};
    EXPECT_NEAR(side->nearestEndpoint(p, out), 2000.0 / ts::kRoadUnitsYPerMetre, 0.5);
    EXPECT_EQ(out, (Position{p.x, p.y + 2000}));
}

}  // namespace
}  // namespace com::kest::quor::routing
