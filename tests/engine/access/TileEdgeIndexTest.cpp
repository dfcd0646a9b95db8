// The tile edge index's own arithmetic: merging keeps the entries largest key first, the
// candidate window is taken in 64 bits with its top held at 0xFFFFFFFF, candidates come by element
// number once each, and the accounted size. Expected values by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/access/TileCursor.h"
#include "engine/access/TileEdgeIndex.h"

namespace {

using com::kest::quor::access::EdgeIndexEntries;
using com::kest::quor::access::EdgeIndexEntry;
using com::kest::quor::access::EdgeSeekEntry;
using com::kest::quor::access::TileCursor;
using com::kest::quor::access::TileEdgeIndex;

std::vector<std::uint32_t> keys(const EdgeIndexEntries& e) {
    std::vector<std::uint32_t> out;
    for (const EdgeIndexEntry& x : e) out.push_back(x.key);
    return out;
}

std::vector<std::uint32_t> elements(const EdgeIndexEntries& e) {
    std::vector<std::uint32_t> out;
    for (const EdgeIndexEntry& x : e) out.push_back(x.element);
    return out;
}

TEST(TileEdgeIndex, MergesLargestKeyFirstAndCountsItsBytes) {
    TileCursor cursor;
    TileEdgeIndex index(cursor);
    EXPECT_EQ(index.byteSize(), 64u);
    EXPECT_FALSE(index.done);
    EXPECT_EQ(index.count, 0u);
    EdgeIndexEntries pending{{5, 0}, {900, 0}, {40, 0}};
    index.merge(pending);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(keys(index.sorted), (std::vector<std::uint32_t>{900, 40, 5}));
    pending = {{41, 1}, {0xFFFFFFFFu, 1}, {5, 1}, {0, 1}};
    index.merge(pending);
    EXPECT_EQ(keys(index.sorted), (std::vector<std::uint32_t>{0xFFFFFFFFu, 900, 41, 40, 5, 5, 0}));
    index.seeks.push_back(EdgeSeekEntry{});
    index.seeks.push_back(EdgeSeekEntry{});
    EXPECT_EQ(index.byteSize(), 8u * (2 + 7 + 8));
}

TEST(TileEdgeIndex, CandidateWindow) {
    TileCursor cursor;
    TileEdgeIndex index(cursor);
    EdgeIndexEntries pending{{0xFFFFFFFFu, 7}, {0xFFFFFFF0u, 2}, {100, 4}, {60, 9}, {50, 3}, {50, 9}, {10, 1}, {0, 5}};
    index.merge(pending);
    struct Case {
        std::uint32_t c;
        std::uint32_t t;
        std::vector<std::uint32_t> elements;
    };
    const Case cases[] = {
        // Exactly the key with tolerance 0.
        {50, 0, {3, 9}},
        {51, 0, {}},
        // Below the tolerance the window starts at 0 and reaches 2t.
        {5, 10, {1, 5}},
        // 50 - 10 to 50 + 10: element 9 twice, kept once.
        {50, 10, {3, 9}},
        // A 32-bit top would wrap to 8 and find nothing.
        {0xFFFFFFF8u, 0x10, {2, 7}},
        // A tolerance larger than half the range: the top is held at 0xFFFFFFFF.
        {0x80000000u, 0x90000000u, {1, 2, 3, 4, 5, 7, 9}},
        {1000, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "c " << c.c << " t " << c.t);
        EdgeIndexEntries out{{1, 99}};
        index.collect(c.c, c.t, out);
        std::vector<std::uint32_t> expected{99};
        expected.insert(expected.end(), c.elements.begin(), c.elements.end());
        // What the list held before stays in front; the window's candidates follow by element.
        EXPECT_EQ(elements(out), expected);
    }
}

}  // namespace

namespace {

using com::kest::quor::access::CrossRegion;
using com::kest::quor::access::Position;

// Nodes on one ring around the centre (1000, 1000), 16-unit tag buckets. By hand: the tags tell
// nodes apart by y on the north-south arms and by x on the east-west arms, so a node is left out
// only when its bucket lies wholly outside at ± t on that axis.
TEST(TileEdgeIndex, TagsLeaveOutNodesFarAlongTheRing) {
    TileCursor cursor;
    TileEdgeIndex index(cursor);
    index.band = CrossRegion(Position{1000, 1000}, 4096);
    index.shift = 4;
    const Position nodes[] = {
        {1100, 1000},  // 1: on the horizontal line, key 0, told apart by x
        {1100, 1600},  // 2: x 100 from the centre line, y 600: north arm, told apart by y
        {1100, 400},   // 3: south arm
        {1600, 1100},  // 4: east arm, x 1600
        {400, 1100},   // 5: west arm
        {1100, 1620},  // 6: beside 2, y 20 further
    };
    EdgeIndexEntries pending;
    for (std::uint32_t i = 0; i < 6; ++i) pending.push_back(index.entryFor(nodes[i], i + 1));
    index.merge(pending);
    struct Case {
        Position at;
        std::uint32_t t;
        std::vector<std::uint32_t> elements;
    };
    const Case cases[] = {
        // Exactly at node 2: node 6 lies in the next bucket of y (1600 is bucket 100, 1620 101).
        {{1100, 1600}, 0, {2}},
        // 1600 + 20 reaches bucket 101.
        {{1100, 1600}, 20, {2, 6}},
        // At node 4 the window of keys 90 .. 110 holds 2 to 6 by key 100; x 1600 keeps only 4.
        {{1600, 1100}, 10, {4}},
        // Node 1 has key 0, outside a window around 100.
        {{400, 1100}, 10, {5}},
        // A wide tolerance keeps the whole window: y buckets 0 .. 1350, x wider than 2047 buckets.
        {{1100, 1600}, 20000, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << " t " << c.t);
        EdgeIndexEntries out{{1, 99}};
        index.collect(com::kest::quor::access::crossDistance(index.band.center(), c.at), c.t, out, &c.at);
        std::vector<std::uint32_t> expected{99};
        expected.insert(expected.end(), c.elements.begin(), c.elements.end());
        EXPECT_EQ(elements(out), expected);
        // Without a position the key window alone decides, and the tags never show.
        EdgeIndexEntries all;
        index.collect(com::kest::quor::access::crossDistance(index.band.center(), c.at), c.t, all);
        for (const EdgeIndexEntry& e : all) EXPECT_LE(e.element, 6u);
    }
}

// The tag window near the ends of the axes, by hand with 16-unit buckets around the centre (0, 5000).
TEST(TileEdgeIndex, TagWindowAtTheEndsOfTheAxes) {
    TileCursor cursor;
    TileEdgeIndex index(cursor);
    index.band = CrossRegion(Position{0, 5000}, 4096);
    index.shift = 4;
    struct Case {
        Position node;
        Position at;
        std::uint32_t t;
        bool admitted;
    };
    const Case cases[] = {
        // On the horizontal line, told apart by x. x 8 lies 16 above 0xFFFFFFF8 on the ring: the
        // window 0xFFFFFFE8 .. 0x100000008 runs over the top.
        {{8, 5000}, {0xFFFFFFF8u, 5000}, 16, true},
        {{0x1000, 5000}, {0xFFFFFFF8u, 5000}, 16, false},
        // 0x1008 away: buckets 0x0FFFFEFE .. 0x10000100 reach bucket 0x100.
        {{0x1000, 5000}, {0xFFFFFFF8u, 5000}, 0x1010, true},
        // On the vertical line, told apart by y, which does not wrap: y 5 - 16 holds at 0.
        {{0, 8}, {0, 5}, 16, true},
        {{0, 0xFFFFFFF0u}, {0, 5}, 16, false},
        {{0, 0xFFFFFFF0u}, {0, 0xFFFFFFFFu}, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "node " << c.node.x << "," << c.node.y << " t " << c.t);
        EXPECT_EQ(index.tagAdmits(index.tagOf(c.node), c.at, c.t), c.admitted);
    }
}

}  // namespace
