// Routes through the C functions on the drawn town: the walk of the result path against the
// drawing, every status a host can see, stepping, profiles, the walk dropped when its path changes
// under it, kept whatever other handles do, and interrupted when the maps change. Expected routes
// are read off the drawing by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "capi/src/Handles.h"
#include "capi/src/PathHandle.h"
#include "TownFixture.h"

extern "C" int capitestWalkRoute(QUOR_Database* database, const double from[2], const double to[2], double* points,
                                 int capacity, double* entries, int* entryCount);

namespace capitest {
namespace {

constexpr const char* kOnlyRing = "offroad=0.1|tc=31011050,v=1.0";

class RouterApi : public TownFixture {
protected:
    Degrees start() const { return middle("A", "B"); }
    Degrees destination() const { return middle("C", "E"); }
    // Start, the drawn nodes and destination of a route between the two points.
    std::vector<Degrees> expected(const std::vector<std::string>& nodes) const {
        std::vector<Degrees> out{start()};
        for (const std::string& n : nodes) out.push_back(node(n));
        out.push_back(destination());
        return out;
    }
    // Steps one at a time to the end; the progress stays within 0 .. 1 and never falls.
    static void stepSingly(QUOR_Router* r) {
        double last = QUOR_routerGetProgress(r);
        int steps = 0;
        while (QUOR_routerStep(r, 1)) {
            const double now = QUOR_routerGetProgress(r);
            EXPECT_GE(now, last);
            EXPECT_LE(now, 1.0);
            last = now;
            ASSERT_LT(++steps, 100000);
        }
        EXPECT_GE(last, 0.0);
        EXPECT_LE(QUOR_routerGetProgress(r), 1.0);
    }
    // A router that ran to its result between the two points, with the profile when one is given.
    QUOR_Router* routed(const char* profile = nullptr) {
        QUOR_Router* r = routerBetween(start(), destination());
        if (profile != nullptr) QUOR_routerConfigure(r, profile);
        EXPECT_TRUE(QUOR_routerStart(r));
        QUOR_routerStep(r, 1000000);
        EXPECT_TRUE(QUOR_routerHasResult(r));
        return r;
    }
    std::vector<Degrees> resultWalk(QUOR_Router* r) {
        QUOR_Path* path = QUOR_pathNew(handle);
        QUOR_routerGetPath(r, path);
        std::vector<Degrees> w = walk(path);
        QUOR_pathFree(path);
        return w;
    }
};

TEST_F(RouterApi, RoutesThroughTheDrawnTown) {
    QUOR_Router* r = routerBetween(start(), destination());
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(QUOR_routerStart(r));
    stepSingly(r);
    EXPECT_EQ(QUOR_routerGetStatus(r), QUOR_constantGet("QUOR_ROUTER_FINISHED_WITH_RESULT"));
    EXPECT_TRUE(QUOR_routerHasResult(r));
    // The default profile takes no notice of one-ways: the direct way over the main street.
    expectWalk(resultWalk(r), expected({"B", "C"}));
    QUOR_routerFree(r);

    // One batch large enough for the whole calculation gives the same walk.
    QUOR_Router* batch = routerBetween(start(), destination());
    ASSERT_TRUE(QUOR_routerStart(batch));
    EXPECT_FALSE(QUOR_routerStep(batch, 1000000));
    EXPECT_TRUE(QUOR_routerHasResult(batch));
    expectWalk(resultWalk(batch), expected({"B", "C"}));
    QUOR_routerFree(batch);
}

TEST_F(RouterApi, PlainCHostRoutes) {
    const double from[2] = {start().lon, start().lat}, to[2] = {destination().lon, destination().lat};
    double points[2 * 32], entries[2 * 32];
    int entryCount = -1;
    const int n = capitestWalkRoute(handle, from, to, points, 32, entries, &entryCount);
    ASSERT_GT(n, 0);
    ASSERT_LT(n, 32);
    std::vector<Degrees> got;
    for (int i = 0; i < n; ++i) got.push_back({points[2 * i], points[2 * i + 1]});
    expectWalk(merged(got), expected({"B", "C"}));
    std::vector<Degrees> atEntries;
    for (int i = 0; i < entryCount; ++i) atEntries.push_back({entries[2 * i], entries[2 * i + 1]});
    expectEntries(atEntries, expectedEntries(start(), {"B", "C"}, destination()));
    const double away[2] = {middle("X", "Y").lon, middle("X", "Y").lat};
    EXPECT_EQ(capitestWalkRoute(handle, from, away, points, 32, entries, &entryCount), -1);
}

TEST_F(RouterApi, StatusTable) {
    // About 466 m south of every road.
    const Degrees far{start().lon, start().lat - 100000 * kUnitLat};
    struct Case {
        const char* what;
        Degrees from, to;
        int startOption;
        bool started;
        const char* status;
    };
    const Case cases[] = {
        {"never started", start(), destination(), kEveryEdge, false, "QUOR_ROUTER_STOPPED"},
        {"start beyond the radius", far, destination(), kEveryEdge, true, "QUOR_ROUTER_NO_START_FOUND"},
        {"destination beyond the radius", start(), far, kEveryEdge, true, "QUOR_ROUTER_NO_DESTINATION_FOUND"},
        {"destination on the road of its own", start(), middle("X", "Y"), kEveryEdge, true, "QUOR_ROUTER_NO_CONNECTION_FOUND"},
        {"indoor start on a map without indoor data", start(), destination(), 4711, true,
         "QUOR_ROUTER_NO_START_FOUND"},
        {"start attaching no edge (option 0)", start(), destination(), 0, true, "QUOR_ROUTER_NO_START_FOUND"},
        {"outdoor start at the same place", start(), destination(), kEveryEdge, true, "QUOR_ROUTER_FINISHED_WITH_RESULT"},
        {"start equal to destination", start(), start(), kEveryEdge, true, "QUOR_ROUTER_EQUAL_START_DESTINATION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QUOR_Router* r = routerBetween(c.from, c.to, c.startOption);
        ASSERT_NE(r, nullptr);
        if (c.started && QUOR_routerStart(r)) QUOR_routerStep(r, 1000000);
        EXPECT_STREQ(QUOR_constantToString(QUOR_routerGetStatus(r)), c.status);
        EXPECT_EQ(QUOR_routerGetStatus(r), QUOR_constantGet(c.status));
        QUOR_routerFree(r);
    }
    // Equal points finish inside the start.
    QUOR_Router* same = routerBetween(start(), start());
    EXPECT_FALSE(QUOR_routerStart(same));
    QUOR_routerFree(same);
}

TEST_F(RouterApi, StepCountsBoundTheBatch) {
    QUOR_Router* r = routerBetween(start(), destination());
    EXPECT_FALSE(QUOR_routerStep(r, 0));
    EXPECT_FALSE(QUOR_routerStep(r, 5));
    ASSERT_TRUE(QUOR_routerStart(r));
    const double progress = QUOR_routerGetProgress(r);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(QUOR_routerStep(r, 0));
    EXPECT_EQ(QUOR_routerGetStatus(r), QUOR_constantGet("QUOR_ROUTER_RUNNING"));
    EXPECT_EQ(QUOR_routerGetProgress(r), progress);
    EXPECT_FALSE(QUOR_routerHasResult(r));
    EXPECT_FALSE(QUOR_routerStep(r, 1000000));
    EXPECT_FALSE(QUOR_routerStep(r, 1));
    EXPECT_FALSE(QUOR_routerStep(r, 0));
    QUOR_routerFree(r);
}

TEST_F(RouterApi, ProfilesAndClear) {
    QUOR_Router* r = routerBetween(start(), destination());
    QUOR_routerConfigure(r, kOnlyRing);
    // A null profile changes nothing.
    QUOR_routerConfigure(r, nullptr);
    ASSERT_TRUE(QUOR_routerStart(r));
    QUOR_routerStep(r, 1000000);
    ASSERT_TRUE(QUOR_routerHasResult(r));
    // The main street is not admitted: round the ring.
    expectWalk(resultWalk(r), expected({"A", "D", "E"}));

    // Clear drops the profile, the points and the result.
    QUOR_routerClear(r);
    EXPECT_FALSE(QUOR_routerHasResult(r));
    EXPECT_EQ(QUOR_routerGetStatus(r), QUOR_constantGet("QUOR_ROUTER_STOPPED"));
    QUOR_routerAddStartPoint(r, start().lon, start().lat, 50.0, kEveryEdge);
    QUOR_routerAddDestinationPoint(r, destination().lon, destination().lat, 50.0, kEveryEdge);
    ASSERT_TRUE(QUOR_routerStart(r));
    QUOR_routerStep(r, 1000000);
    ASSERT_TRUE(QUOR_routerHasResult(r));
    expectWalk(resultWalk(r), expected({"B", "C"}));
    QUOR_routerFree(r);
}

TEST_F(RouterApi, PathWithoutResultIsEmpty) {
    QUOR_Router* r = routerBetween(start(), destination());
    QUOR_Path* path = QUOR_pathNew(handle);
    const com::kest::quor::access::Path& inside = com::kest::quor::capi::PathHandles::find(path)->path;
    QUOR_Point* p = QUOR_pointNew();
    // A new path: nothing to walk, the invalid position, no next point.
    EXPECT_FALSE(QUOR_pathNextPoint(path));
    EXPECT_FALSE(QUOR_pathBeginPoints(path));
    const std::uint32_t changes = inside.changeCount();
    QUOR_routerGetPath(r, path);
    EXPECT_EQ(inside.changeCount(), changes + 1);
    EXPECT_FALSE(QUOR_pathBeginPoints(path));
    EXPECT_FALSE(QUOR_pathNextPoint(path));
    QUOR_pathGetPoint(path, p);
    expectInvalidPosition(p);
    QUOR_pointFree(p);
    QUOR_pathFree(path);
    QUOR_routerFree(r);
}

TEST_F(RouterApi, PathWithoutDatabaseTakesTheRouters) {
    QUOR_Router* r = routed();
    QUOR_Path* path = QUOR_pathNew(nullptr);
    ASSERT_NE(path, nullptr);
    QUOR_routerGetPath(r, path);
    expectWalk(walk(path), expected({"B", "C"}));
    QUOR_pathFree(path);
    QUOR_routerFree(r);
}

TEST_F(RouterApi, ReplacedPathEndsTheWalk) {
    QUOR_Router* r = routed();
    QUOR_Path* path = QUOR_pathNew(handle);
    const com::kest::quor::access::Path& inside = com::kest::quor::capi::PathHandles::find(path)->path;
    const std::uint32_t id = inside.id(), changes = inside.changeCount();
    QUOR_routerGetPath(r, path);
    // Emptied, then the result assigned: two changes, and the path keeps its id.
    EXPECT_EQ(inside.changeCount(), changes + 2);
    EXPECT_EQ(inside.id(), id);
    const std::vector<Degrees> whole = walk(path);
    ASSERT_EQ(whole.size(), 4u);

    QUOR_Point* p = QUOR_pointNew();
    ASSERT_TRUE(QUOR_pathBeginPoints(path));
    ASSERT_TRUE(QUOR_pathNextPoint(path));
    // Half a walk, then the elements are replaced under it.
    QUOR_routerGetPath(r, path);
    QUOR_pathGetPoint(path, p);
    expectInvalidPosition(p);
    EXPECT_FALSE(QUOR_pathNextPoint(path));
    expectWalk(walk(path), whole);
    QUOR_pointFree(p);
    QUOR_pathFree(path);
    QUOR_routerFree(r);
}

TEST_F(RouterApi, TwoPathsWalkedInAlternation) {
    QUOR_Router* direct = routed();
    QUOR_Router* ring = routed(kOnlyRing);
    QUOR_Path* a = QUOR_pathNew(handle);
    QUOR_Path* b = QUOR_pathNew(handle);
    QUOR_routerGetPath(direct, a);
    QUOR_routerGetPath(ring, b);
    QUOR_Point* p = QUOR_pointNew();
    // Each walk moves the database's shared search under the other: the sanitizers watch the reads.
    bool onA = QUOR_pathBeginPoints(a), onB = QUOR_pathBeginPoints(b);
    for (int i = 0; i < 20 && (onA || onB); ++i) {
        QUOR_pathGetPoint(a, p);
        onA = QUOR_pathNextPoint(a);
        QUOR_pathGetPoint(b, p);
        onB = QUOR_pathNextPoint(b);
    }
    QUOR_pointFree(p);
    expectWalk(walk(a), expected({"B", "C"}));
    expectWalk(walk(b), expected({"A", "D", "E"}));
    QUOR_pathFree(a);
    QUOR_pathFree(b);
    QUOR_routerFree(direct);
    QUOR_routerFree(ring);
}

// Between any two points of a walk another route is found, copied into another path, described
// and walked: the walk still gives every point of its own route, each point where it stood alone.
TEST_F(RouterApi, AWalkGoesOnWhateverOtherHandlesDo) {
    QUOR_Router* direct = routed();
    QUOR_Path* a = QUOR_pathNew(handle);
    QUOR_routerGetPath(direct, a);
    const std::vector<Degrees> alone = points(a);
    ASSERT_GE(alone.size(), 4u);
    QUOR_Path* b = QUOR_pathNew(handle);
    QUOR_Point* p = QUOR_pointNew();
    std::vector<Degrees> got;
    for (bool on = QUOR_pathBeginPoints(a); on && got.size() < 100; on = QUOR_pathNextPoint(a)) {
        QUOR_Router* ring = routed(kOnlyRing);
        QUOR_routerGetPath(ring, b);
        QUOR_PathDesc* d = QUOR_pathDescNew(b, 1, "");
        EXPECT_GT(QUOR_pathDescGetSize(d), 0);
        expectWalk(walk(b), expected({"A", "D", "E"}));
        QUOR_pathDescFree(d);
        QUOR_routerFree(ring);
        QUOR_pathGetPoint(a, p);
        got.push_back({QUOR_pointX(p), QUOR_pointY(p)});
    }
    expectWalk(got, alone, 0.0);
    QUOR_pointFree(p);
    QUOR_pathFree(a);
    QUOR_pathFree(b);
    QUOR_routerFree(direct);
}

// Maps switched off and on under a walk: it cannot read on, which the host tells from an end by
// the point left unwritten; begun again the walk is whole.
TEST_F(RouterApi, AnInterruptedWalkIsToldFromItsEnd) {
    QUOR_Router* r = routed();
    QUOR_Path* path = QUOR_pathNew(handle);
    QUOR_routerGetPath(r, path);
    QUOR_Point* p = QUOR_pointNew();
    ASSERT_TRUE(QUOR_pathBeginPoints(path));
    ASSERT_TRUE(QUOR_pathNextPoint(path));
    QUOR_pathGetPoint(path, p);
    const double lon = QUOR_pointX(p), lat = QUOR_pointY(p);
    db->deactivateAllMaps();
    db->activateAllMaps();
    EXPECT_FALSE(QUOR_pathNextPoint(path));
    QUOR_pathGetPoint(path, p);
    EXPECT_EQ(QUOR_pointX(p), lon);
    EXPECT_EQ(QUOR_pointY(p), lat);
    EXPECT_FALSE(QUOR_pathNextPoint(path));

    expectWalk(walk(path), expected({"B", "C"}));
    // Past the end: the invalid position.
    QUOR_pathGetPoint(path, p);
    expectInvalidPosition(p);
    QUOR_pointFree(p);
    QUOR_pathFree(path);
    QUOR_routerFree(r);
}

// A hostile host's numbers for route points: NaN and infinite positions clamp to the corners of
// the range, far from every road; a radius of -infinity takes no road, +infinity every one (the
// nearest still win); a NaN radius ends the calculation one way or the other. Each ends within the
// batch, and a result's walk runs from the start to the destination.
TEST_F(RouterApi, NaNAndInfiniteRoutePoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Degrees s = start(), d = destination();
    const Degrees corner{179.99999991618097, 89.99999995809048};  // (inf, inf) by the clamps
    const QUOR_Constant noStart = QUOR_constantGet("QUOR_ROUTER_NO_START_FOUND");
    const QUOR_Constant found = QUOR_constantGet("QUOR_ROUTER_FINISHED_WITH_RESULT");
    struct Case {
        const char* what;
        Degrees from;
        double fromRadius;
        Degrees to;
        double toRadius;
        QUOR_Constant status;  // null: either of the two
        std::vector<Degrees> walk;  // checked when not empty
    };
    const std::vector<Case> cases = {
        {"NaN start", {nan, nan}, 50.0, d, 50.0, noStart, {}},
        {"infinite start", {inf, -inf}, 50.0, d, 50.0, noStart, {}},
        {"radius -infinity", s, -inf, d, 50.0, noStart, {}},
        {"radius +infinity", s, inf, d, 50.0, found, expected({"B", "C"})},
        {"NaN radius", s, nan, d, 50.0, nullptr, {}},
        {"NaN destination radius", s, 50.0, d, nan, nullptr, {}},
        {"destination in the corner with radius +infinity", s, 50.0, {inf, inf}, inf, found, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QUOR_Router* r = QUOR_routerNew(handle);
        QUOR_routerAddStartPoint(r, c.from.lon, c.from.lat, c.fromRadius, kEveryEdge);
        QUOR_routerAddDestinationPoint(r, c.to.lon, c.to.lat, c.toRadius, kEveryEdge);
        QUOR_routerStart(r);
        EXPECT_FALSE(QUOR_routerStep(r, 1000000));
        const QUOR_Constant status = QUOR_routerGetStatus(r);
        if (c.status != nullptr) {
            EXPECT_EQ(status, c.status) << QUOR_constantToString(status);
        } else {
            EXPECT_TRUE(status == found || status == noStart) << QUOR_constantToString(status);
        }
        const double progress = QUOR_routerGetProgress(r);
        EXPECT_TRUE(progress >= 0.0 && progress <= 1.0) << progress;
        EXPECT_EQ(QUOR_routerHasResult(r), status == found);
        if (status == found) {
            const std::vector<Degrees> w = resultWalk(r);
            if (!c.walk.empty()) {
                expectWalk(w, c.walk);
            } else {
                ASSERT_GE(w.size(), 2u);
                const Degrees to = c.to.lon == inf ? corner : c.to;
                EXPECT_NEAR(w.front().lon, s.lon, 2 * kUnitLon);
                EXPECT_NEAR(w.front().lat, s.lat, 2 * kUnitLat);
                EXPECT_NEAR(w.back().lon, to.lon, 2 * kUnitLon);
                EXPECT_NEAR(w.back().lat, to.lat, 2 * kUnitLat);
            }
        }
        QUOR_routerFree(r);
    }
}

}  // namespace
}  // namespace capitest
