// The node state byte's three groups and the per-side node pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/routing/RouteNode.h"
#include "engine/routing/RouteNodePool.h"

namespace com::kest::quor::routing {
namespace {

TEST(RouteNodeState, EachGroupTouchedIsReplacedTheOthersStay) {
    struct Case {
        std::uint8_t before;
        std::uint8_t bits;
        std::uint8_t after;
    };
    // Worked by hand: low group 0x0F, middle 0x70, high 0x80.
    const Case cases[] = {
        {0x00, 0x04, 0x04},                    // open on a fresh node
        {0x94, 0x08, 0x98},                    // open -> closed, whole edge and origin stay
        {0x94, 0x20, 0xA4},                    // whole edge -> inside edge
        {0x14, 0x80, 0x94},                    // origin added
        {0x94, 0x22, 0xA2},                    // two groups at once
        {0xA2, 0x00, 0x00},                    // 0 kills
        {0x01, 0x04, 0x04},                    // a link becomes open
        {0xFF, 0x18, 0x98},                    // low and middle replaced, high kept
    };
    for (const Case& c : cases) {
        std::uint8_t state = c.before;
        setNodeStateBits(state, c.bits);
        EXPECT_EQ(state, c.after) << int(c.before) << " with " << int(c.bits);
    }
}

TEST(RouteNodeState, TestsAreSingleBitsAndDeadIsTheWholeByteZero) {
    RouteNode n;
    EXPECT_TRUE(n.isDead());
    n.state = kNodeOpen | kNodeWholeEdge | kNodeOrigin;
    EXPECT_TRUE(n.has(kNodeOpen));
    EXPECT_TRUE(n.has(kNodeWholeEdge));
    EXPECT_TRUE(n.has(kNodeOrigin));
    EXPECT_FALSE(n.has(kNodeClosed));
    EXPECT_FALSE(n.has(kNodePlaced));
    EXPECT_FALSE(n.has(kNodeInsideEdge));
    EXPECT_FALSE(n.isDead());
    n.state = kNodeOrigin;
    EXPECT_FALSE(n.isDead());
}

TEST(RouteNodePool, HandsOutFreshDistinctNodesAcrossBlocksAndReusesOnlyWhatWasGivenBack) {
    RouteNodePool pool;
    std::set<RouteNode*> seen;
    std::vector<RouteNode*> nodes;
    // Several blocks' worth, each node written so a shared slot would show.
    for (int i = 0; i < 1500; ++i) {
        RouteNode* n = pool.acquire();
        EXPECT_TRUE(n->position == access::Position::invalid);
        EXPECT_EQ(n->state, 0);
        EXPECT_EQ(n->predecessor, nullptr);
        EXPECT_EQ(n->cost, 0.0);
        n->cost = i;
        n->predecessor = nodes.empty() ? nullptr : nodes.back();
        n->state = kNodeOpen;
        EXPECT_TRUE(seen.insert(n).second);
        nodes.push_back(n);
    }
    EXPECT_EQ(pool.size(), 1500u);
    for (int i = 0; i < 1500; ++i) EXPECT_EQ(nodes[i]->cost, i);

    pool.recycle(nodes[7]);
    RouteNode* again = pool.acquire();
    EXPECT_EQ(again, nodes[7]);
    EXPECT_EQ(again->state, 0);
    EXPECT_EQ(again->predecessor, nullptr);
    EXPECT_EQ(pool.size(), 1500u);
    EXPECT_TRUE(seen.count(pool.acquire()) == 0);

    pool.release();
    EXPECT_EQ(pool.size(), 0u);
    RouteNode* after = pool.acquire();
    EXPECT_EQ(after->state, 0);
    EXPECT_EQ(pool.size(), 1u);
}

}  // namespace
}  // namespace com::kest::quor::routing
