#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TreeFiles.h"
#include "tolv/base/java/lang/Error.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/rtree/reader/SharedNodeCache.h"
#include "toolkit/util/DataBuffer.h"

namespace {

using namespace velmo::test::rtree;
using velmo::test::CapturingLogWriter;
using velmo::test::SmdWriter;
using ::com::kest::map::tarnel::util::DataBuffer;
using ::com::kest::map::tarnel::util::DataBufferPtr;
using Bytes = std::vector<std::uint8_t>;

class SpatialIndexIntReaderTest : public ::testing::Test {
protected:
    TreeFiles files;
};

TEST_F(SpatialIndexIntReaderTest, ANodeAtOffsetHundred) {
    SmdWriter w;
    w.fill(100, 0xEE);
    EXPECT_EQ(w.node(1, {{0, 0, 2, 3, 7}, {5, 1, 4, 4, 9}}), 100u);
    const Bytes expected{0x0C, 0x01, 0x02, 0x00, 0x00, 0x02, 0x03, 0x07, 0x05, 0x01, 0x04, 0x04, 0x09};
    EXPECT_EQ(Bytes(w.bytes().begin() + 100, w.bytes().end()), expected);
    w.fill(7, 0xA7).fill(9, 0xB9);
    const DataReaderPtr file = files.open(w);
    const reader::SpatialIndexDataBufferReaderPtr index(new reader::SpatialIndexDataBufferReader(file, 100));
    const reader::SpatialIndexIntReaderNodePtr node = index->readNode(100);
    ASSERT_FALSE(node.isNull());
    EXPECT_TRUE(node->leaf);
    EXPECT_EQ(node->count, 2);
    EXPECT_EQ(node->dataStart, 113);
    const std::int32_t expectedRects[2][4] = {{0, 0, 2, 3}, {5, 1, 9, 5}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(node->x1->data[i], expectedRects[i][0]);
        EXPECT_EQ(node->y1->data[i], expectedRects[i][1]);
        EXPECT_EQ(node->x2->data[i], expectedRects[i][2]);
        EXPECT_EQ(node->y2->data[i], expectedRects[i][3]);
    }
    EXPECT_EQ(node->values->data[0], 7);
    EXPECT_EQ(node->values->data[1], 9);
    // The blocks: 113..119 and 120..128.
    const geo::SpatialEnumerationDataBufferPtr blocks = geo::SpatialIndexDataBufferPtr(index.get())->getSpatialEnumeration();
    const DataBufferPtr buffer(new DataBuffer());
    const geo::RectanglePtr out(new geo::Rectangle());
    EXPECT_EQ(blocks->next(buffer, out), 113);
    EXPECT_EQ(buffer->getSize(), 7);
    EXPECT_EQ(buffer->position, 0);
    EXPECT_EQ(static_cast<std::uint8_t>(buffer->data->data[6]), 0xA7);
    EXPECT_TRUE(out->toString()->equals("(0,0) -> (2,3)"));
    EXPECT_EQ(blocks->next(buffer, out), 120);
    EXPECT_EQ(buffer->getSize(), 9);
    EXPECT_EQ(static_cast<std::uint8_t>(buffer->data->data[8]), 0xB9);
    EXPECT_TRUE(out->toString()->equals("(5,1) -> (9,5)"));
    EXPECT_EQ(blocks->next(buffer, out), -1);
    // The int queries of the same index give the block lengths.
    EXPECT_EQ(valuesOf(geo::SpatialIndexIntPtr(index.get())->getSpatialEnumeration()), (std::vector<std::int32_t>{7, 9}));
}

TEST_F(SpatialIndexIntReaderTest, EmptyNodesAndTheLeafByte) {
    SmdWriter w;
    const std::size_t empty = w.node(1, {});
    const std::size_t two = w.node(2, {{0, 0, 1, 1, 3}});
    w.node(1, {});
    w.fill(5, 0);
    const DataReaderPtr file = files.open(w);
    const reader::SpatialIndexIntReaderPtr index(new reader::SpatialIndexIntReader(file, static_cast<std::int32_t>(empty)));
    const reader::SpatialIndexIntReaderNodePtr e = index->readNode(static_cast<std::int32_t>(empty));
    ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(e->leaf);
    EXPECT_EQ(e->count, 0);
    EXPECT_EQ(e->dataStart, 3);
    EXPECT_TRUE(valuesOf(index->getSpatialEnumeration()).empty());
    EXPECT_TRUE(valuesOf(index->getVicinityEnumeration(measureOf(FunctionMeasurePtr(new FunctionMeasure(
                    [](const FunctionMeasure::Rect&) { return 0.0; })))))
                    .empty());
    const reader::SpatialIndexIntReaderNodePtr inner = index->readNode(static_cast<std::int32_t>(two));
    ASSERT_FALSE(inner.isNull());
    EXPECT_FALSE(inner->leaf);
    // An empty root of a data-block index gives -1 at once.
    const reader::SpatialIndexDataBufferReaderPtr blocks(new reader::SpatialIndexDataBufferReader(file, 0));
    EXPECT_EQ(geo::SpatialIndexDataBufferPtr(blocks.get())->getSpatialEnumeration()->next(DataBufferPtr(new DataBuffer()), {}), -1);
}

TEST_F(SpatialIndexIntReaderTest, ANodeLessThanFiveBytesBeforeTheEndIsNotRead) {
    SmdWriter w;
    w.fill(100, 0);
    w.node(1, {});
    const DataReaderPtr file = files.open(w);
    const velmo::test::CapturingLogWriterPtr log = CapturingLogWriter::install();
    const reader::SpatialIndexIntReaderPtr index(new reader::SpatialIndexIntReader(file, 100));
    EXPECT_TRUE(index->readNode(100).isNull());
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].message, std::string("failed to read from ") + file->toString()->toUTF8());
    EXPECT_EQ(log->entries()[0].level, 1);
    ASSERT_FALSE(log->entries()[0].throwable.isNull());
    EXPECT_TRUE(log->entries()[0].throwable->getMessage()->equals("unexpected EOF"));
    // Not cached: asked again, read again.
    const reader::SharedNodeCachePtr cache(new reader::SharedNodeCache(10));
    index->setNodeCache(cache);
    EXPECT_TRUE(index->getNode(100).isNull());
    EXPECT_EQ(cache->getCount(), 0);
    // With error messages off nothing is logged.
    com::kest::debug::Debug::errorEnabled = false;
    EXPECT_TRUE(index->readNode(100).isNull());
    com::kest::debug::Debug::errorEnabled = true;
    EXPECT_EQ(log->entries().size(), 2u);
}

TEST_F(SpatialIndexIntReaderTest, TheCacheSeesOnlyThePreviousGeneration) {
    SmdWriter w;
    std::int32_t at[3];
    for (std::int32_t& a : at) a = static_cast<std::int32_t>(w.node(1, {{1, 1, 1, 1, 1}}));
    w.fill(8, 0);
    const DataReaderPtr file = files.open(w);
    const CountingIntReaderPtr index(new CountingIntReader(file, at[0]));
    const reader::SharedNodeCachePtr cache(new reader::SharedNodeCache(2));
    index->setNodeCache(cache);
    struct Step {
        bool nextGeneration;
        std::int32_t node;
        bool read;
        std::int32_t requests;
        std::int32_t hits;
        std::int32_t cached;
    };
    const Step steps[] = {
        {true, 0, true, 1, 0, 1},   {false, 1, true, 2, 0, 2},  {false, 2, true, 3, 0, 2},
        {true, 0, false, 4, 1, 1},  {false, 1, false, 5, 2, 2}, {false, 2, true, 6, 2, 2},
        // The third went nowhere: the generation was full.
        {true, 2, true, 7, 2, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.requests);
        if (s.nextGeneration) cache->nextGeneration();
        const std::size_t reads = index->reads.size();
        EXPECT_FALSE(index->getNode(at[s.node]).isNull());
        EXPECT_EQ(index->reads.size() - reads, s.read ? 1u : 0u);
        EXPECT_EQ(index->getRequestCount(), s.requests);
        EXPECT_EQ(index->getCacheHitCount(), s.hits);
        EXPECT_EQ(cache->getCount(), s.cached);
    }
    index->resetCounters();
    EXPECT_EQ(index->getRequestCount(), 0);
    EXPECT_EQ(index->getCacheHitCount(), 0);
}

TEST_F(SpatialIndexIntReaderTest, CacheTablesAndCounting) {
    const reader::SharedNodeCachePtr cache(new reader::SharedNodeCache(2));
    const reader::SpatialIndexIntReaderNodePtr a(new reader::SpatialIndexIntReaderNode(0));
    const reader::SpatialIndexIntReaderNodePtr b(new reader::SpatialIndexIntReaderNode(0));
    cache->put(5, a);
    EXPECT_TRUE(cache->get(5).isNull());
    // A replaced key counts, and a full generation takes nothing more.
    cache->put(5, b);
    EXPECT_EQ(cache->getCount(), 2);
    cache->put(6, a);
    cache->nextGeneration();
    EXPECT_EQ(cache->get(5).get(), b.get());
    EXPECT_TRUE(cache->get(6).isNull());
    EXPECT_EQ(cache->getCount(), 0);
    // A copy shares the tables.
    const reader::SharedNodeCachePtr copy(new reader::SharedNodeCache(*cache));
    cache->clearPrevious();
    EXPECT_TRUE(copy->get(5).isNull());
    // Between batches, nextGeneration and clearPrevious empty both tables.
    cache->put(7, a);
    cache->nextGeneration();
    cache->clearPrevious();
    cache->nextGeneration();
    EXPECT_TRUE(cache->get(7).isNull());
    cache->setMaxSize(1);
    cache->put(8, a);
    cache->put(9, a);
    cache->nextGeneration();
    EXPECT_FALSE(cache->get(8).isNull());
    EXPECT_TRUE(cache->get(9).isNull());
}

TEST(RectangleTest, TextAndUnion) {
    const geo::RectanglePtr r(new geo::Rectangle());
    EXPECT_TRUE(r->toString()->equals("(-2147483648,-2147483648) -> (-2147483648,-2147483648)"));
    const geo::RectanglePtr a(new geo::Rectangle());
    a->x1 = 1, a->y1 = 2, a->x2 = 3, a->y2 = 4;
    EXPECT_TRUE(a->toString()->equals("(1,2) -> (3,4)"));
    r->add(a);
    EXPECT_TRUE(r->toString()->equals("(1,2) -> (3,4)"));
    const geo::RectanglePtr b(new geo::Rectangle());
    b->x1 = 0, b->y1 = 5, b->x2 = 2, b->y2 = 6;
    r->add(b);
    EXPECT_TRUE(r->toString()->equals("(0,2) -> (3,6)"));
    // An empty other is not special.
    r->add(geo::RectanglePtr(new geo::Rectangle()));
    EXPECT_TRUE(r->toString()->equals("(-2147483648,-2147483648) -> (3,6)"));
    const geo::RectanglePtr copy(lang::ObjectPtr(b->newCopy()));
    EXPECT_TRUE(copy->toString()->equals("(0,5) -> (2,6)"));
    copy->clear();
    EXPECT_EQ(copy->x2, geo::Rectangle::EMPTY);
}

TEST(SpatialIndexReadOnlyTest, InsertThrowsAnErrorThatExceptionHandlersMiss) {
    const reader::SpatialIndexDataBufferReaderPtr index(new reader::SpatialIndexDataBufferReader());
    const std::function<void()> inserts[] = {
        [&] { geo::SpatialIndexIntPtr(index.get())->insert(geo::RectanglePtr(new geo::Rectangle()), 1); },
        [&] { geo::SpatialIndexDataBufferPtr(index.get())->insert(geo::RectanglePtr(), DataBufferPtr()); },
        [&] { reader::SpatialIndexIntReaderPtr(new reader::SpatialIndexIntReader())->insert({}, 0); },
    };
    for (const auto& insert : inserts) {
        std::string caught;
        try {
            try {
                insert();
            } catch (const lang::ExceptionPtr&) {
                caught = "Exception";
            }
        } catch (const lang::ErrorPtr& e) {
            caught = e->getMessage()->toUTF8();
        }
        EXPECT_EQ(caught, "cannot modify read-only spatial index");
    }
}

}  // namespace
