// Routers that run the process allocator's pool dry: 64 routers on long walks across the extract,
// started at once and stepped in turn. A router whose step the pool cannot hold fails for good: it
// is no longer running, its later steps do nothing, and clearing it lets it route again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RealMapFixture.h"
#include "RouteSample.h"

namespace realmap {
namespace {

constexpr std::size_t kRouters = 64;
constexpr unsigned int kStepsPerTurn = 500;

class RouterPool : public RealMapFixture {};

TEST_F(RouterPool, ARouterThatRunsOutOfPoolFailsAndRoutesAgainAfterClear) {
#ifdef VELMO_REALMAP_SANITIZED
    GTEST_SKIP() << "running the pool dry with 64 routers takes many minutes under the sanitizers";
#endif
    const OsmRoads& g = roads();
    // The longest walks of a seeded sample, by the OSM ways' own Dijkstra.
    std::vector<std::pair<double, NodePair>> byLength;
    for (const NodePair& p : samplePairs(g, 4 * kRouters, kSampleSeed)) byLength.push_back({g.dijkstra(p.from, false)[p.to], p});
    std::sort(byLength.begin(), byLength.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    ASSERT_GE(byLength.size(), kRouters);
    const std::string profile = walkingProfile(g);
    const QUOR_Constant running = QUOR_constantGet("QUOR_ROUTER_RUNNING");
    const QUOR_Constant finished = QUOR_constantGet("QUOR_ROUTER_FINISHED_WITH_RESULT");
    ASSERT_NE(running, nullptr);

    // Each walk once alone first: the tiles they cross are then decoded and held by the cache
    // (they fit its budget), so no tile needs a block once the pool is dry. Decoding a tile
    // without room ends the process, which is not what this test is about.
    {
        QUOR_Router* warm = QUOR_routerNew(handle);
        ASSERT_NE(warm, nullptr);
        for (std::size_t i = 0; i < kRouters; ++i) {
            const NodePair& p = byLength[i].second;
            QUOR_routerClear(warm);
            QUOR_routerConfigure(warm, profile.c_str());
            QUOR_routerAddStartPoint(warm, g.lon[p.from], g.lat[p.from], 1.0, -1);
            QUOR_routerAddDestinationPoint(warm, g.lon[p.to], g.lat[p.to], 1.0, -1);
            ASSERT_TRUE(QUOR_routerStart(warm));
            while (QUOR_routerStep(warm, 1000000)) {
            }
        }
        QUOR_routerFree(warm);
    }
    // Reserved now: once the pool is dry, the test itself can allocate nothing.
    std::vector<QUOR_Router*> routers;
    routers.reserve(kRouters);
    std::vector<QUOR_Router*> failed;
    failed.reserve(kRouters);
    for (std::size_t i = 0; i < kRouters; ++i) {
        const NodePair& p = byLength[i].second;
        QUOR_Router* r = QUOR_routerNew(handle);
        ASSERT_NE(r, nullptr);
        QUOR_routerConfigure(r, profile.c_str());
        QUOR_routerAddStartPoint(r, g.lon[p.from], g.lat[p.from], 1.0, -1);
        QUOR_routerAddDestinationPoint(r, g.lon[p.to], g.lat[p.to], 1.0, -1);
        ASSERT_TRUE(QUOR_routerStart(r));
        routers.push_back(r);
    }
    // In turn until none runs: each router stops with a result or fails.
    for (bool any = true; any;) {
        any = false;
        for (QUOR_Router* r : routers) {
            if (r != nullptr && QUOR_routerGetStatus(r) == running && QUOR_routerStep(r, kStepsPerTurn)) any = true;
        }
    }
    for (QUOR_Router*& r : routers) {
        const QUOR_Constant status = QUOR_routerGetStatus(r);
        EXPECT_NE(status, running);
        if (status == finished) {
            QUOR_routerFree(r);
            r = nullptr;
        } else {
            EXPECT_FALSE(QUOR_routerHasResult(r)) << QUOR_constantToString(status);
            failed.push_back(r);
        }
    }
    ASSERT_FALSE(failed.empty()) << "the pool held all 64 routers: the test no longer runs it dry";
    // Stepping a failed router again touches nothing and keeps its status.
    for (QUOR_Router* r : failed) {
        const QUOR_Constant status = QUOR_routerGetStatus(r);
        EXPECT_FALSE(QUOR_routerStep(r, kStepsPerTurn));
        EXPECT_EQ(QUOR_routerGetStatus(r), status);
        EXPECT_FALSE(QUOR_routerHasResult(r));
    }
    // Cleared, the failed routers give their nodes back; one of them then routes to the end.
    for (QUOR_Router* r : failed) QUOR_routerClear(r);
    QUOR_Router* again = failed.front();
    QUOR_routerConfigure(again, profile.c_str());
    const NodePair& p = byLength.front().second;
    QUOR_routerAddStartPoint(again, g.lon[p.from], g.lat[p.from], 1.0, -1);
    QUOR_routerAddDestinationPoint(again, g.lon[p.to], g.lat[p.to], 1.0, -1);
    ASSERT_TRUE(QUOR_routerStart(again));
    while (QUOR_routerStep(again, 1000000)) {
    }
    EXPECT_EQ(QUOR_routerGetStatus(again), finished);
    EXPECT_TRUE(QUOR_routerHasResult(again));
    for (QUOR_Router* r : failed) QUOR_routerFree(r);
}

}  // namespace
}  // namespace realmap
