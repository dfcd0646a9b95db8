#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TreeFiles.h"
#include "toolkit/geo/rtree/reader/SpatialEnumerationDataBufferReader.h"
#include "toolkit/geo/rtree/reader/SpatialEnumerationIntReader.h"
#include "toolkit/util/DataBuffer.h"

namespace {

using namespace velmo::test::rtree;
using velmo::test::SmdWriter;
using ::com::kest::map::tarnel::util::DataBuffer;
using ::com::kest::map::tarnel::util::DataBufferPtr;
using Values = std::vector<std::int32_t>;

lang::IntArrayPtr windows(std::initializer_list<std::int32_t> corners) { return lang::IntArrayPtr(new lang::IntArray(corners)); }

class SpatialEnumerationTest : public ::testing::Test {
protected:
    // A leaf of A, B, C: A (0,0)-(2,2), B (5,5)-(8,8), C (10,0)-(20,0).
    reader::SpatialIndexIntReaderPtr leafOfThree() {
        SmdWriter w;
        const auto layout = w.rtree({item(0, 0, 2, 2, 1), item(5, 5, 8, 8, 2), item(10, 0, 20, 0, 3)}, 8,
                                    SmdWriter::TreeKind::IntValues);
        return reader::SpatialIndexIntReaderPtr(
            new reader::SpatialIndexIntReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
    }
    TreeFiles files;
};

TEST_F(SpatialEnumerationTest, RectangleFiltersNoneEmptyAndCorners) {
    const reader::SpatialIndexIntReaderPtr index = leafOfThree();
    struct Case {
        const char* name;
        lang::IntArrayPtr rectangles;
        Values values;
    };
    const Case cases[] = {
        {"no filter", lang::IntArrayPtr(), {1, 2, 3}},
        {"empty array", windows({}), {}},
        {"corner of B", windows({0, 0, 5, 5}), {1, 2}},
        {"just short of B's corner", windows({3, 3, 4, 5}), {}},
        {"edge of C", windows({20, -5, 30, 0}), {3}},
        {"two windows", windows({7, 7, 7, 7, 15, 0, 15, 0}), {2, 3}},
        // A trailing part of a window is ignored.
        {"three corners", windows({0, 0, 1}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valuesOf(index->getSpatialEnumeration(c.rectangles)), c.values);
    }
}

TEST_F(SpatialEnumerationTest, MinimumSizes) {
    const reader::SpatialIndexIntReaderPtr index = leafOfThree();
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration(lang::IntArrayPtr(), 3, 0)), (Values{1, 2, 3}));
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration(lang::IntArrayPtr(), 3, 3)), (Values{2, 3}));
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration(lang::IntArrayPtr(), 10, 10)), (Values{3}));
    // Either direction suffices.
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration(lang::IntArrayPtr(), 11, 1)), (Values{1, 2}));
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration(lang::IntArrayPtr(), 11, 4)), (Values{}));
}

TEST_F(SpatialEnumerationTest, ASmallSubtreeIsDroppedUnread) {
    SmdWriter w;
    // P holds one 9 by 9 entry, Q one of 10 by 0.
    const auto layout = w.rtree(std::vector<std::vector<SmdWriter::TreeItem>>{{item(0, 0, 9, 9, 1)}, {item(20, 0, 30, 0, 2)}},
                                2, SmdWriter::TreeKind::IntValues);
    const CountingIntReaderPtr index(new CountingIntReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration(lang::IntArrayPtr(), 10, 10)), (Values{2}));
    EXPECT_EQ(index->getRequestCount(), 2);
    EXPECT_EQ(index->reads, (std::vector<std::int32_t>{static_cast<std::int32_t>(layout.nodeOffsets[0]),
                                                        static_cast<std::int32_t>(layout.nodeOffsets[2])}));
    // Every new enumeration starts the counters again.
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration()), (Values{1, 2}));
    EXPECT_EQ(index->getRequestCount(), 3);
    EXPECT_EQ(index->getCacheHitCount(), 0);
}

TEST_F(SpatialEnumerationTest, StoredOrderDepthFirst) {
    SmdWriter w;
    const auto layout = w.rtree(std::vector<std::vector<SmdWriter::TreeItem>>{
                                    {item(9, 9, 9, 9, 1), item(0, 0, 0, 0, 2)}, {item(5, 5, 5, 5, 3), item(1, 1, 1, 1, 4)}},
                                2, SmdWriter::TreeKind::IntValues);
    const reader::SpatialIndexIntReaderPtr index(
        new reader::SpatialIndexIntReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
    EXPECT_EQ(valuesOf(index->getSpatialEnumeration()), (Values{1, 2, 3, 4}));
    EXPECT_EQ(valuesOf(leafOfThree()->getSpatialEnumeration()), (Values{1, 2, 3}));
}

TEST_F(SpatialEnumerationTest, IdsSelectTheBlocksHoldingThem) {
    SmdWriter w;
    w.fill(50, 0);
    const auto layout = w.rtree(std::vector<std::vector<SmdWriter::TreeItem>>{
                                    {item(0, 0, 1, 1, 0, 4, 10), item(2, 2, 3, 3, 0, 6, 20)}, {item(4, 4, 5, 5, 0, 5, 30)}},
                                2, SmdWriter::TreeKind::DataBlocks);
    const DataReaderPtr file = files.open(w);
    const CountingIntReaderPtr counting(new CountingIntReader(file, static_cast<std::int32_t>(layout.rootOffset)));
    const auto blocksFor = [&](const lang::LongArrayPtr& ids) {
        const geo::SpatialEnumerationDataBufferPtr e(
            new reader::SpatialEnumerationDataBufferReader(lang::IntArrayPtr(), 0, 0, ids, counting));
        std::vector<std::int64_t> out;
        const DataBufferPtr buffer(new DataBuffer());
        for (std::int64_t at = e->next(buffer, {}); at != -1; at = e->next(buffer, {})) out.push_back(at);
        return out;
    };
    const auto b = [&](std::size_t i) { return static_cast<std::int64_t>(layout.blockOffsets[i]); };
    struct Case {
        const char* name;
        std::vector<std::int64_t> ids;
        std::vector<std::int64_t> blocks;
        std::size_t nodeReads;
    };
    const Case cases[] = {
        {"a block's offset", {b(1)}, {b(1)}, 2},
        {"inside a block", {b(2) + 4}, {b(2)}, 2},
        {"a block's end", {b(2) + 5}, {}, 1},
        {"two", {b(2), b(0)}, {b(0), b(2)}, 3},
        {"a node's offset", {static_cast<std::int64_t>(layout.nodeOffsets[1])}, {}, 2},
        {"none", {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counting->reads.clear();
        lang::LongArrayPtr ids(new lang::LongArray(static_cast<std::int32_t>(c.ids.size())));
        for (std::size_t i = 0; i < c.ids.size(); ++i) ids->data[i] = c.ids[i];
        EXPECT_EQ(blocksFor(ids), c.blocks);
        EXPECT_EQ(counting->reads.size(), c.nodeReads);
    }
    EXPECT_EQ(blocksFor(lang::LongArrayPtr()), (std::vector<std::int64_t>{b(0), b(1), b(2)}));
}

TEST_F(SpatialEnumerationTest, DataBlocksComeWholeWithTheirRectangles) {
    SmdWriter w;
    const auto layout = w.rtree({item(0, 0, 1, 1, 0, 3, 1), item(-5, -5, -1, -1, 0, 0), item(7, 7, 9, 9, 0, 200, 9)}, 2,
                                SmdWriter::TreeKind::DataBlocks);
    const reader::SpatialIndexDataBufferReaderPtr index(
        new reader::SpatialIndexDataBufferReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
    const geo::SpatialEnumerationDataBufferPtr e = geo::SpatialIndexDataBufferPtr(index.get())->getSpatialEnumeration(
        windows({-9, -9, 0, 0, 8, 8, 8, 8}));
    const DataBufferPtr buffer(new DataBuffer());
    const geo::RectanglePtr out(new geo::Rectangle());
    struct Expected {
        std::size_t item;
        std::int32_t size;
        const char* rect;
    };
    for (const Expected& x : {Expected{0, 3, "(0,0) -> (1,1)"}, Expected{1, 0, "(-5,-5) -> (-1,-1)"},
                              Expected{2, 200, "(7,7) -> (9,9)"}}) {
        EXPECT_EQ(e->next(buffer, out), static_cast<std::int64_t>(layout.blockOffsets[x.item]));
        EXPECT_EQ(buffer->getSize(), x.size);
        EXPECT_EQ(buffer->position, 0);
        if (x.size > 0) {
            EXPECT_EQ(static_cast<std::uint8_t>(buffer->data->data[x.size - 1]),
                      static_cast<std::uint8_t>((x.item == 0 ? 1 : 9) + x.size - 1));
        }
        EXPECT_TRUE(out->toString()->equals(x.rect));
    }
    EXPECT_EQ(e->next(buffer, out), -1);
}

TEST_F(SpatialEnumerationTest, CopiesShareOneWalk) {
    SmdWriter w;
    std::vector<SmdWriter::TreeItem> items;
    for (std::int32_t i = 0; i < 20; ++i) items.push_back(item(i, i, i + 1, i + 1, i));
    const auto layout = w.rtree(items, 3, SmdWriter::TreeKind::IntValues);
    const reader::SpatialIndexIntReaderPtr index(
        new reader::SpatialIndexIntReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
    const geo::SpatialEnumerationIntPtr a = index->getSpatialEnumeration();
    const geo::SpatialEnumerationIntPtr b(lang::ObjectPtr(a.getObject()->newCopy()));
    Values got;
    for (int turn = 0;; ++turn) {
        const std::int32_t v = (turn % 2 == 0 ? a : b)->next({});
        if (v == geo::SpatialEnumerationInt::END) break;
        got.push_back(v);
    }
    Values all;
    for (std::int32_t i = 0; i < 20; ++i) all.push_back(i);
    EXPECT_EQ(got, all);
}

}  // namespace
