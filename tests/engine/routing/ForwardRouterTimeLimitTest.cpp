// The time limit, read through a clock the test sets: only at every 128th expansion, which then
// stays closed and unexpanded when the limit has passed.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "ForwardRouterFixture.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::routing {
namespace {

std::int32_t now = 1000;
int reads = 0;
std::int32_t testClock() {
    ++reads;
    return now;
}

// 20 x 20 nodes: 400 expansions, so the limit is read at 128, 256 and 384.
ts::RoadMapBuilder grid() {
    ts::RoadGridOptions o;
    o.columns = 20;
    o.rows = 20;
    o.spacing = 50.0;
    o.lengthSeed = 5;
    return ts::RoadMapBuilder::grid(o);
}

using NodeRecord = std::tuple<std::uint32_t, std::uint32_t, double, std::uint8_t>;

class TimeLimit : public ForwardRouterTest {
protected:
    void SetUp() override { maps = open(grid()); }
    void start(const std::string& profile) {
        ASSERT_TRUE(context.configure(profile, false));
        makeSide(false, testClock);
        now = 1000;
        openAt(at(maps.map("main"), "0,0"));
        reads = 0;
    }
    std::set<NodeRecord> visitedNodes() const {
        std::set<NodeRecord> out;
        for (const RouteNode& n : side->visited) out.emplace(n.position.x, n.position.y, n.cost, n.state);
        return out;
    }
    ts::RoadMaps maps;
};

TEST_F(TimeLimit, APassedLimitStopsTheSideAtThe128thExpansion) {
    // Without a limit, stopped after 127 expansions.
    start("tc=31011050,v=10");
    for (int i = 0; i < 127; ++i) side->step();
    ASSERT_EQ(side->expansions, 127u);
    std::set<NodeRecord> expected = visitedNodes();
    const RouteNode* next = side->top();
    ASSERT_NE(next, nullptr);
    const NodeRecord open{next->position.x, next->position.y, next->cost, next->state};
    ASSERT_EQ(expected.erase(open), 1u);
    expected.emplace(next->position.x, next->position.y, next->cost,
                     static_cast<std::uint8_t>((next->state & ~kNodeLowGroup) | kNodeClosed));

    side.reset();
    start("timeout=5|tc=31011050,v=10");
    now = 1000 + 6000;
    runOut();
    EXPECT_EQ(side->expansions, 128u);
    EXPECT_EQ(side->status, statusValue(RouterStatus::timeoutReached));
    EXPECT_FALSE(side->running);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(visitedNodes(), expected);
}

TEST_F(TimeLimit, AClockBelowTheLimitPassesEveryCheck) {
    start("timeout=5|tc=31011050,v=10");
    now = 1000 + 4999;
    runOut();
    EXPECT_EQ(side->expansions, 400u);
    EXPECT_EQ(side->status, statusValue(RouterStatus::noConnectionFound));
    // At 128, 256 and 384 only.
    EXPECT_EQ(reads, 3);
}

TEST_F(TimeLimit, NoLimitWithATimeoutOfZeroOrLess) {
    for (const char* profile : {"timeout=0|tc=31011050,v=10", "timeout=-1|tc=31011050,v=10", "tc=31011050,v=10"}) {
        SCOPED_TRACE(profile);
        side.reset();
        context.reset();
        start(profile);
        now = 0x7FFFFFF0;
        runOut();
        EXPECT_EQ(side->expansions, 400u);
        EXPECT_EQ(side->status, statusValue(RouterStatus::noConnectionFound));
        EXPECT_EQ(reads, 0);
    }
}

}  // namespace
}  // namespace com::kest::quor::routing
