// A side without targets explores like Dijkstra: on seeded grids with random stored lengths,
// one-way rows or columns and two road types of different speed, every node's cost equals the
// plain Dijkstra distance over the model's graph (forward for the forward side, reversed for the
// backward side), unreachable nodes are never reached, and each reachable node is expanded once.
// A side with a target on a junction: its best and the route it takes, against the same reference.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ForwardRouterFixture.h"
#include "engine/routing/RouterConstants.h"
#include "support/RoadGraphReference.h"

namespace com::kest::quor::routing {
namespace {

// Neither code is a major road or a motorway, so no turn rule applies.
constexpr const char* kSlow = "31011050";
constexpr const char* kFast = "31011060";
constexpr double kSlowSpeed = 7.0;
constexpr double kFastSpeed = 19.0;

struct OracleCase {
    std::uint32_t seed;
    bool oneWayRows;
    bool oneWayColumns;
    const char* origin;
    bool cross;
    bool backward;
};

void PrintTo(const OracleCase& c, std::ostream* os) {
    *os << "seed " << c.seed << (c.oneWayRows ? " one-way rows" : "") << (c.oneWayColumns ? " one-way columns" : "")
        << " from " << c.origin << (c.cross ? " cross" : "") << (c.backward ? " backward" : "");
}

class Oracle : public ForwardRouterTest, public ::testing::WithParamInterface<OracleCase> {};

TEST_P(Oracle, EveryNodeCostsItsDijkstraDistance) {
    const OracleCase& c = GetParam();
    ts::RoadGridOptions grid;
    grid.columns = 9;
    grid.rows = 7;
    grid.spacing = 60.0;
    grid.typeCodes = {kSlow, kFast};
    grid.oneWayRows = c.oneWayRows;
    grid.oneWayColumns = c.oneWayColumns;
    grid.lengthSeed = c.seed;
    ts::RoadMapBuilder builder = ts::RoadMapBuilder::grid(grid);
    ts::RoadMapOptions options;
    options.perTile(8);
    if (c.cross) options.cross();
    builder.map(options);
    const ts::RoadMaps maps = open(builder);
    const ts::RoadMapModel& model = maps.map("main");
    ASSERT_TRUE(context.configure(std::string("tc=") + kSlow + ",v=7,o=true|tc=" + kFast + ",v=19,o=true", false));

    const ts::CsrRoadGraph graph = ts::CsrRoadGraph::fromModel(model);
    std::vector<double> speeds;
    for (const std::string& code : graph.typeCodes) speeds.push_back(code == kSlow ? kSlowSpeed : kFastSpeed);
    const ts::DijkstraResult expected =
        ts::plainDijkstra(c.backward ? graph.reversed : graph.forward, graph.node(c.origin), speeds);

    makeSide(c.backward);
    // On the corner junction: the origin node opens there at once.
    ASSERT_TRUE(side->addOrigin(at(model, c.origin), 0.0, 1.0, -1, false));
    side->begin();
    ASSERT_TRUE(side->isActive());
    runOut();
    EXPECT_TRUE(side->open.empty());
    std::size_t reached = 0;
    for (const auto& [name, index] : graph.index) {
        SCOPED_TRACE(name);
        const RouteNode* n = side->findNode(positionOf(graph.positions[index]));
        const double d = expected.distance[index];
        if (d == ts::DijkstraResult::kUnreached) {
            EXPECT_EQ(n, nullptr);
            continue;
        }
        ++reached;
        ASSERT_NE(n, nullptr);
        EXPECT_NEAR(n->cost, d, 1e-9 * std::max(1.0, d));
        EXPECT_TRUE(n->has(kNodeClosed));
        if (c.backward) {
            EXPECT_EQ(n->typeIndex, 0u);
        }
    }
    EXPECT_EQ(reached, expected.settled);
    EXPECT_EQ(side->expansions, expected.settled);
    EXPECT_EQ(side->visited.size(), expected.settled);
    EXPECT_EQ(side->status, statusValue(RouterStatus::noConnectionFound));
}

// Rows run east, columns north when one-way: from the south-east corner only its column leads on.
INSTANTIATE_TEST_SUITE_P(Grids, Oracle,
                         ::testing::Values(OracleCase{11, false, false, "0,0", false, false},
                                           OracleCase{12, true, false, "0,0", false, false},
                                           OracleCase{13, true, false, "8,6", true, false},
                                           OracleCase{14, true, true, "8,0", false, false},
                                           OracleCase{15, false, true, "0,6", true, false},
                                           OracleCase{16, true, false, "0,0", false, true},
                                           OracleCase{17, true, true, "8,6", true, true},
                                           OracleCase{18, false, false, "8,0", false, true}));

// A target on a junction is reached over the edges arriving there, each walked as a part of the
// edge up to the target: that last edge costs its drawn length (the grid's spacing), every edge
// before it its stored one. The side's best therefore costs the least over the arriving edges of
// the Dijkstra distance to their entry plus the spacing, and the route it takes may cost more than
// the optimum over stored lengths alone, which the grid's stored lengths (1 to 2 times the spacing)
// make likely. Expected values: plain Dijkstra over the model plus the spacing.
struct JunctionTargetCase {
    std::uint32_t seed;
    std::uint32_t size;
    const char* origin;
    const char* target;
};

void PrintTo(const JunctionTargetCase& c, std::ostream* os) {
    *os << "seed " << c.seed << " " << c.size << " x " << c.size << " from " << c.origin << " to " << c.target;
}

class JunctionTarget : public ForwardRouterTest, public ::testing::WithParamInterface<JunctionTargetCase> {};

TEST_P(JunctionTarget, TheLastEdgeCostsItsDrawnLength) {
    const JunctionTargetCase& c = GetParam();
    ts::RoadGridOptions grid;
    grid.columns = c.size;
    grid.rows = c.size;
    grid.spacing = 40.0;
    grid.lengthSeed = c.seed;
    const ts::RoadMaps maps = open(ts::RoadMapBuilder::grid(grid));
    const ts::RoadMapModel& model = maps.map("main");
    ASSERT_TRUE(context.configure("tc=31011050,v=1", false));

    const ts::CsrRoadGraph graph = ts::CsrRoadGraph::fromModel(model);
    const std::uint32_t target = graph.node(c.target);
    const ts::DijkstraResult stored = ts::plainDijkstra(graph.forward, graph.node(c.origin), {1.0});
    double expected = ts::DijkstraResult::kUnreached;
    double expectedRoute = ts::DijkstraResult::kUnreached;  // the same route over stored lengths
    for (std::uint32_t k = graph.reversed.offsets[target]; k < graph.reversed.offsets[target + 1]; ++k) {
        const ts::CsrArcs::Arc& arc = graph.reversed.arcs[k];
        const double viaArc = stored.distance[arc.to] + grid.spacing;
        if (viaArc < expected) {
            expected = viaArc;
            expectedRoute = stored.distance[arc.to] + arc.length;
        }
    }

    makeSide();
    ASSERT_TRUE(side->addOrigin(at(model, c.origin), 0.0, 1.0, -1, false));
    ASSERT_TRUE(side->addTarget(at(model, c.target), 0.0, 1.0, -1, false));
    side->begin();
    runOut();
    EXPECT_EQ(side->status, statusValue(RouterStatus::finishedWithResult));
    ASSERT_NE(side->best, nullptr);
    EXPECT_NEAR(side->best->cost, expected, 0.01);
    // The route taken, costed over the stored lengths of its edges.
    ASSERT_NE(side->best->predecessor, nullptr);
    const RouteNode* entry = side->best->predecessor;
    std::uint32_t entryIndex = 0;
    while (entryIndex < graph.nodeCount() && positionOf(graph.positions[entryIndex]) != entry->position) ++entryIndex;
    ASSERT_LT(entryIndex, graph.nodeCount());
    double lastStored = 0.0;
    for (std::uint32_t k = graph.forward.offsets[entryIndex]; k < graph.forward.offsets[entryIndex + 1]; ++k) {
        if (graph.forward.arcs[k].to == target) lastStored = graph.forward.arcs[k].length;
    }
    EXPECT_NEAR(entry->cost + lastStored, expectedRoute, 0.01);
    EXPECT_GE(entry->cost + lastStored, stored.distance[target] - 0.01);
}

INSTANTIATE_TEST_SUITE_P(Grids, JunctionTarget,
                         // 9,5 to 8,8: best 185, the route taken 224, the optimum 201.
                         ::testing::Values(JunctionTargetCase{8, 12, "9,5", "8,8"},
                                           JunctionTargetCase{8, 12, "3,5", "6,4"},
                                           JunctionTargetCase{8, 12, "0,0", "11,11"},
                                           JunctionTargetCase{9, 6, "5,0", "0,4"}));

}  // namespace
}  // namespace com::kest::quor::routing
