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
