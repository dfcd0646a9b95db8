#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/SmdWriter.h"

namespace {

using velmo::test::SmdWriter;
using Bytes = std::vector<std::uint8_t>;

TEST(SmdWriterTest, TheNodeOfTwoLeafEntries) {
    SmdWriter w;
    EXPECT_EQ(w.node(1, {{0, 0, 2, 3, 7}, {5, 1, 4, 4, 9}}), 0u);
    EXPECT_EQ(w.bytes(), (Bytes{0x0C, 0x01, 0x02, 0x00, 0x00, 0x02, 0x03, 0x07, 0x05, 0x01, 0x04, 0x04, 0x09}));
}

TEST(SmdWriterTest, PrimitivesByHand) {
    SmdWriter w;
    w.varint(300).zigzag(-65).string("\xC3\xA9").u32le(0x01020304).i32be(0x01020304).doubleLE(1.0).varint64(1ull << 35);
    w.zigzag64(-2).fill(2, 0xEE);
    EXPECT_EQ(w.bytes(), (Bytes{0x82, 0x2C, 0x81, 0x01, 0x02, 0xC3, 0xA9, 0x04, 0x03, 0x02, 0x01, 0x01, 0x02, 0x03, 0x04,
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0x81, 0x80, 0x80, 0x80, 0x80, 0x00, 0x03,
                                0xEE, 0xEE}));
    w.truncate(3).junk(4, 1);
    EXPECT_EQ(w.size(), 7u);
    EXPECT_EQ(w.bytes()[2], 0x81);
}

// Two leaves under a root, laid out by hand: root at 2 (13 bytes), leaf A at 15 (8 bytes and its
// block AA BB), leaf B at 25 (13 bytes, its blocks CC and an empty one).
TEST(SmdWriterTest, ATwoLevelTreeByHand) {
    SmdWriter w;
    w.fill(2, 0xFF);
    const SmdWriter::TreeLayout layout =
        w.rtree(std::vector<std::vector<SmdWriter::TreeItem>>{
                    {{{1, 2, 4, 6}, {0xAA, 0xBB}, 0}},
                    {{{10, 0, 11, 1}, {0xCC}, 0}, {{3, 3, 3, 3}, {}, 0}},
                },
                2, SmdWriter::TreeKind::DataBlocks);
    const Bytes expected{
        0xFF, 0xFF,
        // root: R 12, inner, two entries (1,2,3,4 | 10) and (3,0,8,3 | 14)
        0x0C, 0x00, 0x02, 0x01, 0x02, 0x03, 0x04, 0x0A, 0x03, 0x00, 0x08, 0x03, 0x0E,
        // leaf A: R 7, one entry (1,2,3,4 | 2), then its block
        0x07, 0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x02, 0xAA, 0xBB,
        // leaf B: R 12, entries (10,0,1,1 | 1) and (3,3,0,0 | 0), then the blocks
        0x0C, 0x01, 0x02, 0x0A, 0x00, 0x01, 0x01, 0x01, 0x03, 0x03, 0x00, 0x00, 0x00, 0xCC,
    };
    EXPECT_EQ(w.bytes(), expected);
    EXPECT_EQ(layout.rootOffset, 2u);
    EXPECT_EQ(layout.nodeOffsets, (std::vector<std::size_t>{2, 15, 25}));
    EXPECT_EQ(layout.nodeIsLeaf, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(layout.blockOffsets, (std::vector<std::size_t>{23, 38, 39}));
}

TEST(SmdWriterTest, FaultsAndTheIntMode) {
    SmdWriter::TreeFaults faults;
    faults.length = SmdWriter::TreeFaults::Length{1, 200};
    faults.value = SmdWriter::TreeFaults::Value{0, 0, 0x80000000u};
    SmdWriter w;
    const SmdWriter::TreeLayout layout = w.rtree(std::vector<std::vector<SmdWriter::TreeItem>>{
                                                     {{{0, 0, 1, 1}, {}, 5}}, {{{2, 2, 3, 3}, {}, -1}}},
                                                 2, SmdWriter::TreeKind::IntValues, faults);
    const Bytes expected{
        // root: the first value written as 0x80000000, the second the true length 12
        0x10, 0x00, 0x02, 0x00, 0x00, 0x01, 0x01, 0x88, 0x80, 0x80, 0x80, 0x00, 0x02, 0x02, 0x01, 0x01, 0x0C,
        // leaf 1: R written as 200 (two bytes), value 5
        0x81, 0x48, 0x01, 0x01, 0x00, 0x00, 0x01, 0x01, 0x05,
        // leaf 2: value -1 as unsigned
        0x0B, 0x01, 0x01, 0x02, 0x02, 0x01, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F,
    };
    EXPECT_EQ(w.bytes(), expected);
    EXPECT_TRUE(layout.blockOffsets.empty());
    EXPECT_EQ(layout.nodeOffsets, (std::vector<std::size_t>{0, 17, 26}));
}

}  // namespace
