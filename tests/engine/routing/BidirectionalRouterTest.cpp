// The bidirectional router on builder drawings: every status it reports (and the named constant
// the C interface hands out for it), routes of known cost, the turn scheduler, the cached result
// path, progress, alternatives and fresh restarts. Costs are summed by hand from the drawings'
// stored lengths (speed 1, straight links ten times their length).
#include "engine/routing/BidirectionalRouter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "engine/routing/RouterConstants.h"
#include "RouterFixture.h"
#include "support/RoadGraphReference.h"

namespace com::kest::quor::routing {
namespace {

using access::Position;

// 10 m cells. A-B-C is the short way from A to C, but B-C is one-way towards B, so A to C runs
// A-D-E-C (20 + 80 + 20 = 120 m). X-Y is a part of its own.
ts::RoadMapBuilder detour() {
    ts::RoadMapBuilder b(R"(
A---B-<-C     X---Y
|       |
D-------E
)");
    b.anchor(0x80000000u, 0x80000000u);
    return b;
}

std::string constantName(int status) {
    static const char* const names[] = {"QUOR_ROUTER_RUNNING",
                                        "QUOR_ROUTER_STOPPED",
                                        "QUOR_ROUTER_NO_START_FOUND",
                                        "QUOR_ROUTER_NO_DESTINATION_FOUND",
                                        "QUOR_ROUTER_NO_CONNECTION_FOUND",
                                        "QUOR_ROUTER_FINISHED_WITH_RESULT",
                                        "QUOR_ROUTER_EQUAL_START_DESTINATION",
                                        "QUOR_ROUTER_TIMEOUT_REACHED"};
    return names[status];
}

void expectConstant(int status) {
    EXPECT_EQ(routerStatusConstant(status), QUOR_constantGet(constantName(status).c_str())) << status;
}

TEST_F(RouterTest, StatusTable) {
    const ts::RoadMaps maps = open(detour());
    const ts::RoadMapModel& m = maps.map("main");
    const Position A = at(m, "A"), C = at(m, "C"), X = at(m, "X");
    const Position farAway{A.x, A.y - 100000};  // about 466 m south of every road
    struct Case {
        const char* what;
        std::vector<Position> starts, destinations;
        bool startIt;
        bool runIt;
        int status;
        bool hasResult;
        bool idle;
    };
    const std::vector<Case> cases = {
        {"never started", {A}, {C}, false, false, 1, false, true},
        {"running", {A}, {C}, true, false, 0, false, false},
        {"no start point", {}, {C}, true, true, 2, false, true},
        {"start beyond every road's radius", {farAway}, {C}, true, true, 2, false, true},
        {"no destination", {A}, {}, true, true, 2, false, true},
        {"destination beyond every road's radius", {A}, {farAway}, true, true, 3, false, true},
        {"two unconnected parts", {A}, {X}, true, true, 4, false, true},
        {"a route", {A}, {C}, true, true, 5, true, true},
        {"start and destination the same", {A}, {A}, true, true, 6, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make();
        for (const Position& p : c.starts) ASSERT_TRUE(addStart(p));
        for (const Position& p : c.destinations) ASSERT_TRUE(addDestination(p));
        if (c.startIt) router->start();
        if (c.runIt) run();
        EXPECT_EQ(router->status(), c.status);
        EXPECT_EQ(router->hasResult(), c.hasResult);
        EXPECT_EQ(router->isIdle(), c.idle);
        expectConstant(router->status());
        EXPECT_EQ(router->resultPath().elementCount() != 0, c.hasResult);
    }
}

TEST_F(RouterTest, TheResultPathTakesThePathIdBetween) {
    const access::Path before(&db);
    make();
    const access::Path after(&db);
    EXPECT_EQ(router->resultPath().id(), before.id() + 1);
    EXPECT_EQ(after.id(), before.id() + 2);
}

TEST_F(RouterTest, TimeoutOnALargeGrid) {
    ts::RoadGridOptions o;
    o.columns = 317;
    o.rows = 317;
    o.spacing = 100.0;
    o.lengthSeed = 7;
    const ts::LargeRoadGrid grid = ts::writeLargeRoadGrid(dir_, "large", o, 0x80000000u, 0x80000000u);
    access::Database big{1u << 27};
    ASSERT_GE(big.addMap(grid.path.c_str()), 0);
    router = std::make_unique<BidirectionalRouter>(big);
    // The limit in seconds, as the profile text gives it: the text is applied again at every start.
    ASSERT_TRUE(router->context.configure("timeout=0.001|offroad=0.1|tc=31011050,v=1,o=true", false));
    // Far enough apart that each side needs some hundred expansions: the limit is first read at the
    // 128th, and a corner-to-corner route would take the adjacency searches tens of seconds.
    constexpr std::uint32_t kApart = 30;
    const ts::TilePoint a = grid.node(0, 0), b = grid.node(kApart, kApart);
    ASSERT_TRUE(addStart(pos(a)));
    ASSERT_TRUE(addDestination(pos(b)));
    router->start();
    run();
    EXPECT_EQ(router->status(), 7);
    EXPECT_FALSE(router->hasResult());
    expectConstant(7);
    // The limit is read at every 128th expansion of a side.
    const ForwardRouter& timedOut = router->forwardSide.status == 7 ? router->forwardSide : router->backwardSide;
    ASSERT_EQ(timedOut.status, 7);
    EXPECT_GT(timedOut.expansions, 0u);
    EXPECT_EQ(timedOut.expansions % 128, 0u);

    // A fresh calculation once the limit is gone: the earlier nodes are dropped, so the route is
    // found.
    ASSERT_TRUE(router->context.configure(kMetreProfile, false));
    router->start();
    run();
    EXPECT_EQ(router->status(), 5);
    // At least one edge per column and per row crossed.
    EXPECT_GE(router->resultPath().elementCount(), 2 * std::size_t{kApart});
}

TEST_F(RouterTest, RoutesOfKnownCost) {
    struct Case {
        const char* what;
        ts::RoadMapBuilder builder;
        std::string from, to;  // nodes, or "F+25" for 25 m east of F on its edge
        // The cheapest route's nodes per map, and the share of their stored length it runs.
        std::vector<std::pair<std::string, std::string>> walks;
        double share;
        bool forwardOnly;
    };
    ts::RoadMapBuilder seam(R"(
P-----Q-----R
)");
    seam.road("P-Q", "maps=west").road("Q-R", "maps=east").map(ts::RoadMapOptions("west")).map(ts::RoadMapOptions("east"));
    std::vector<Case> cases;
    // Every case writes maps of its own names: a map file is never rewritten while it is open.
    ts::RoadMapBuilder oneEdge(R"(
F---------G
)");
    oneEdge.map(ts::RoadMapOptions("edge"));
    cases.push_back({"a detour forced by a one-way", detour().map(ts::RoadMapOptions("detour")), "A", "C",
                     {{"detour", "A D E C"}}, 1.0, false});
    cases.push_back({"start and destination on one edge", oneEdge, "F+28", "F+71", {{"edge", "F G"}}, 0.43, true});
    cases.push_back({"over a map seam", seam, "P", "R", {{"west", "P Q"}, {"east", "Q R"}}, 1.0, false});
    std::uint32_t anchorY = 0x80000000u;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's maps far from the others'.
        anchorY += 0x01000000u;
        c.builder.anchor(0x80000000u, anchorY);
        const ts::RoadMaps maps = open(c.builder);
        const auto point = [&](const std::string& name) {
            const std::size_t plus = name.find('+');
            const std::string node = name.substr(0, plus);
            Position n{};
            for (const ts::RoadMapModel& m : maps.maps) {
                if (m.nodes.count(node) != 0) n = at(m, node);
            }
            if (plus == std::string::npos) return n;
            const double east = std::stod(name.substr(plus + 1));
            return Position{n.x + static_cast<std::uint32_t>(std::llround(east * c.builder.unitsXPerMetre())), n.y};
        };
        double expected = 0.0;
        for (const auto& [map, walk] : c.walks) expected += maps.map(map).route(walk).length * c.share;
        make();
        const Position from = point(c.from), to = point(c.to);
        ASSERT_TRUE(addStart(from));
        ASSERT_TRUE(addDestination(to));
        router->start();
        run();
        ASSERT_EQ(router->status(), 5);
        const ts::RouteCheck r = check(maps, from, to, c.builder.unitsXPerMetre());
        EXPECT_TRUE(r.valid) << r.problem;
        // 0.5 m per route end where a part or a link enters.
        EXPECT_NEAR(r.cost(), expected, 1.0);
        if (c.forwardOnly) {
            EXPECT_TRUE(router->backwardSide.visited.empty());
            EXPECT_EQ(router->backwardSide.expansions, 0u);
        }
    }
}

// The side a step advanced: the one whose current node changed.
TEST_F(RouterTest, FirstStepIsBackwardAndTurnsLastAtMostSix) {
    const ts::RoadMaps maps = openGrid(14, 3);
    startAcross(maps.map("main"), 14);
    std::string turns;  // 'f' and 'b' per step while both sides were active
    while (!router->isIdle() && turns.size() < 100000) {
        const bool both = router->forwardSide.isActive() && router->backwardSide.isActive();
        const RouteNode* f = router->forwardSide.current;
        const RouteNode* b = router->backwardSide.current;
        const std::uint32_t fe = router->forwardSide.expansions, be = router->backwardSide.expansions;
        router->step();
        if (!both) continue;
        const bool forward = router->forwardSide.current != f || router->forwardSide.expansions != fe;
        const bool backward = router->backwardSide.current != b || router->backwardSide.expansions != be;
        ASSERT_NE(forward, backward) << "step " << turns.size();
        turns += forward ? 'f' : 'b';
    }
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns.front(), 'b');
    std::size_t longest = 0;
    for (std::size_t i = 0; i < turns.size();) {
        std::size_t j = i;
        while (j < turns.size() && turns[j] == turns[i]) ++j;
        longest = std::max(longest, j - i);
        i = j;
    }
    EXPECT_LE(longest, 6u) << turns;
    EXPECT_TRUE(turns.find('f') != std::string::npos) << turns;
    EXPECT_EQ(router->status(), 5);
}

TEST_F(RouterTest, ResultPathIsCachedUntilTheNextStep) {
    const ts::RoadMaps maps = open(detour());
    const ts::RoadMapModel& m = maps.map("main");
    make();
    EXPECT_EQ(router->resultPath().elementCount(), 0u);
    ASSERT_TRUE(addStart(at(m, "A")));
    ASSERT_TRUE(addDestination(at(m, "C")));
    router->start();
    run();
    ASSERT_TRUE(router->hasResult());
    const access::Path& first = router->resultPath();
    const std::uint32_t built = first.changeCount();
    const std::size_t elements = first.elementCount();
    EXPECT_GT(elements, 0u);
    // An erase plus one per element.
    EXPECT_EQ(router->resultPath().changeCount(), built);
    router->step();
    EXPECT_EQ(router->resultPath().changeCount(), built + 1 + elements);
    EXPECT_EQ(router->resultPath().elementCount(), elements);
    // Without a result the path is empty.
    router->clear();
    EXPECT_EQ(router->resultPath().elementCount(), 0u);
}

TEST_F(RouterTest, AddingWhileRunningAndProgress) {
    const ts::RoadMaps maps = openGrid(10);
    const ts::RoadMapModel& m = maps.map("main");
    startAcross(m, 10);
    EXPECT_EQ(router->progress(), 0.0);
    EXPECT_FALSE(addStart(at(m, "1,1")));
    EXPECT_FALSE(addDestination(at(m, "2,2")));
    double last = 0.0;
    while (!router->isIdle()) {
        router->step();
        EXPECT_GE(router->progress(), last);
        EXPECT_LE(router->progress(), 1.0);
        last = router->progress();
    }
    EXPECT_GT(last, 0.0);
    router->start();
    EXPECT_EQ(router->progress(), 0.0);
    run();
    router->clear();
    EXPECT_EQ(router->progress(), 0.0);
}

// Two long parallel branches between D and E, the lower 2 m longer; A-D and E-F keep the branches
// away from the route's ends, where the alternative penalty is weak.
ts::RoadMapBuilder ladder() {
    ts::RoadMapBuilder b(R"(
          B----------C
          |          |
A---------D          E---------F
          |          |
          G----------H
)");
    b.anchor(0x80000000u, 0x80000000u).road("G-H", "lengths=112");
    return b;
}

TEST_F(RouterTest, AlternativesAvoidTheEarlierRouteOnBothHalves) {
    const ts::RoadMaps maps = open(ladder());
    const ts::RoadMapModel& m = maps.map("main");
    make();
    ASSERT_TRUE(addStart(at(m, "A")));
    ASSERT_TRUE(addDestination(at(m, "F")));
    const auto edgesOf = [&](const access::Path& path) {
        std::set<std::uint32_t> out;
        for (const access::PathElement* e = path.elements(); e != path.elementsEnd(); ++e) {
            if (e->element.number != 0) out.insert(e->element.number);
        }
        return out;
    };
    const std::set<std::uint32_t> upper = {m.directed("D", "B"), m.directed("B", "C"), m.directed("C", "E")};
    const std::set<std::uint32_t> lower = {m.directed("D", "G"), m.directed("G", "H"), m.directed("H", "E")};

    router->start();
    run();
    ASSERT_EQ(router->status(), 5);
    EXPECT_TRUE(router->previousRouteElements.empty());
    const std::set<std::uint32_t> first = edgesOf(router->resultPath());
    std::size_t firstCount = 0;
    for (const access::PathElement* e = router->resultPath().elements(); e != router->resultPath().elementsEnd(); ++e) {
        if (e->element.number != 0) ++firstCount;
    }
    EXPECT_TRUE(std::includes(first.begin(), first.end(), upper.begin(), upper.end()));
    const ts::RouteCheck r1 = check(maps, at(m, "A"), at(m, "F"), ladder().unitsXPerMetre());
    EXPECT_TRUE(r1.valid) << r1.problem;
    EXPECT_NEAR(r1.cost(), m.route("A D B C E F").length, 1.0);

    router->start();
    run();
    ASSERT_EQ(router->status(), 5);
    EXPECT_EQ(router->previousRouteElements.size(), firstCount);
    const std::set<std::uint32_t> second = edgesOf(router->resultPath());
    // The whole lower branch, the half the backward side found included, and nothing of the upper.
    EXPECT_TRUE(std::includes(second.begin(), second.end(), lower.begin(), lower.end()));
    for (std::uint32_t e : upper) EXPECT_EQ(second.count(e), 0u) << e;
    const ts::RouteCheck r2 = check(maps, at(m, "A"), at(m, "F"), ladder().unitsXPerMetre());
    EXPECT_TRUE(r2.valid) << r2.problem;

    router->start();
    run();
    const std::size_t secondCount = second.size();
    EXPECT_EQ(router->previousRouteElements.size(), firstCount + secondCount);
    router->clear();
    EXPECT_TRUE(router->previousRouteElements.empty());
}

TEST_F(RouterTest, StartAfterNoConnectionIsAFreshCalculation) {
    const ts::RoadMaps maps = open(detour());
    const ts::RoadMapModel& m = maps.map("main");
    make();
    ASSERT_TRUE(addStart(at(m, "A")));
    ASSERT_TRUE(addDestination(at(m, "X")));
    router->start();
    run();
    ASSERT_EQ(router->status(), 4);
    ASSERT_TRUE(addDestination(at(m, "C")));
    router->start();
    run();
    EXPECT_EQ(router->status(), 5);
    const ts::RouteCheck r = check(maps, at(m, "A"), at(m, "C"), detour().unitsXPerMetre());
    EXPECT_TRUE(r.valid) << r.problem;
    EXPECT_NEAR(r.cost(), m.route("A D E C").length, 1.0);
}

TEST_F(RouterTest, NegativeCostsEndAndThePathIsBuilt) {
    const ts::RoadMaps maps = open(ts::RoadMapBuilder(R"(
A-----B
 \   /
  \ /
   C
)").anchor(0x80000000u, 0x80000000u));
    const ts::RoadMapModel& m = maps.map("main");
    make("offroad=0.1|tc=31011050,v=1,t=-1000");
    ASSERT_TRUE(addStart(at(m, "A")));
    ASSERT_TRUE(addDestination(at(m, "B")));
    router->start();
    run(100000);
    const access::Path& path = router->resultPath();
    EXPECT_LE(path.elementCount(), router->forwardSide.visited.size() + router->backwardSide.visited.size());
}

// Seeded grids with one-way rows: every route is valid and never cheaper than the optimum.
TEST_F(RouterTest, RandomGridsAgainstTheReference) {
    std::uint32_t state = 12345;
    const auto next = [&](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        ts::RoadGridOptions g;
        g.columns = 9;
        g.rows = 8;
        g.spacing = 40.0;
        g.lengthSeed = seed;
        g.oneWayRows = seed % 2 == 1;
        g.oneWayColumns = seed == 4;
        ts::RoadMapBuilder builder = ts::RoadMapBuilder::grid(g).anchor(0x80000000u, 0x80000000u + seed * 0x100000u);
        builder.map(ts::RoadMapOptions("grid" + std::to_string(seed)).perTile(8));
        const ts::RoadMaps maps = open(builder);
        const ts::RoadMapModel& m = maps.maps.front();
        const ts::CsrRoadGraph graph = ts::CsrRoadGraph::fromModel(m);
        for (int query = 0; query < 6; ++query) {
            const std::string a = std::to_string(next(g.columns)) + "," + std::to_string(next(g.rows));
            const std::string b = std::to_string(next(g.columns)) + "," + std::to_string(next(g.rows));
            if (a == b) continue;
            SCOPED_TRACE(a + " to " + b);
            const ts::BidirectionalResult best = ts::bidirectionalDijkstra(graph, graph.node(a), graph.node(b), {1.0});
            make();
            ASSERT_TRUE(addStart(at(m, a)));
            ASSERT_TRUE(addDestination(at(m, b)));
            router->start();
            run();
            if (best.cost == ts::DijkstraResult::kUnreached) {
                EXPECT_EQ(router->status(), 4);
                continue;
            }
            ASSERT_EQ(router->status(), 5);
            const ts::RouteCheck r = check(maps, at(m, a), at(m, b), builder.unitsXPerMetre());
            EXPECT_TRUE(r.valid) << r.problem;
            EXPECT_GE(r.cost(), best.cost - 1.0);
        }
    }
}

}  // namespace
}  // namespace com::kest::quor::routing
