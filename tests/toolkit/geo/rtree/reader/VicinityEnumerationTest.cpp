#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "TreeFiles.h"
#include "toolkit/geo/rtree/reader/VicinityEnumerationDataBufferReader.h"
#include "toolkit/geo/rtree/reader/VicinityEnumerationIntReader.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace {

using namespace velmo::test::rtree;
using velmo::test::CapturingLogWriter;
using velmo::test::SmdWriter;
using ::com::kest::map::tarnel::util::DataBuffer;
using ::com::kest::map::tarnel::util::DataBufferPtr;
using ::com::kest::map::tarnel::util::holder::DoubleHolder;
using ::com::kest::map::tarnel::util::holder::DoubleHolderPtr;
using Rect = FunctionMeasure::Rect;

// The measure of each rectangle, from a table.
FunctionMeasurePtr tableMeasure(std::map<Rect, double> table) {
    return FunctionMeasurePtr(new FunctionMeasure([table](const Rect& r) { return table.at(r); }));
}

class VicinityEnumerationTest : public ::testing::Test {
protected:
    reader::SpatialIndexIntReaderPtr indexOf(SmdWriter& w, const SmdWriter::TreeLayout& layout) {
        return reader::SpatialIndexIntReaderPtr(
            new reader::SpatialIndexIntReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
    }
    TreeFiles files;
};

TEST_F(VicinityEnumerationTest, SmallestFirstWithDistances) {
    SmdWriter w;
    const auto layout = w.rtree({item(5, 0, 5, 0, 50), item(2, 0, 2, 0, 20), item(7, 0, 7, 0, 70)}, 4,
                                SmdWriter::TreeKind::IntValues);
    const reader::SpatialIndexIntReaderPtr index = indexOf(w, layout);
    const FunctionMeasurePtr byX(new FunctionMeasure([](const Rect& r) { return std::get<0>(r); }));
    const geo::VicinityEnumerationIntPtr e = index->getVicinityEnumeration(measureOf(byX));
    const geo::RectanglePtr out(new geo::Rectangle());
    const DoubleHolderPtr distance(new DoubleHolder());
    for (const auto& [value, d] : std::vector<std::pair<std::int32_t, double>>{{20, 2}, {50, 5}, {70, 7}}) {
        EXPECT_EQ(e->next(out, distance), value);
        EXPECT_EQ(distance->value, d);
        EXPECT_EQ(out->x1, d);
    }
    EXPECT_EQ(e->next(out, distance), geo::SpatialEnumerationInt::END);
    // The root is not measured; its three entries are, once each.
    EXPECT_EQ(byX->asked.size(), 3u);
    // Without out and distance the same entries come.
    EXPECT_EQ(valuesOf(index->getVicinityEnumeration(measureOf(byX))), (std::vector<std::int32_t>{20, 50, 70}));
}

TEST_F(VicinityEnumerationTest, TheLaterOfEqualMeasuresFirst) {
    SmdWriter w;
    const auto layout = w.rtree({item(1, 1, 1, 1, 1), item(2, 2, 2, 2, 2), item(3, 3, 3, 3, 3)}, 4,
                                SmdWriter::TreeKind::IntValues);
    const FunctionMeasurePtr flat(new FunctionMeasure([](const Rect&) { return 4.0; }));
    EXPECT_EQ(valuesOf(indexOf(w, layout)->getVicinityEnumeration(measureOf(flat))), (std::vector<std::int32_t>{3, 2, 1}));
}

TEST_F(VicinityEnumerationTest, CloserSubtreesOpenFirstYetResultsStayInOrder) {
    SmdWriter w;
    const auto layout = w.rtree(std::vector<std::vector<SmdWriter::TreeItem>>{
                                    {item(11, 0, 11, 0, 3), item(12, 0, 12, 0, 4)},
                                    {item(21, 0, 21, 0, 25), item(22, 0, 22, 0, 5)}},
                                2, SmdWriter::TreeKind::IntValues);
    // P (11,0)-(12,0) at 1 with leaves at 3 and 4, Q (21,0)-(22,0) at 2 with leaves at 2.5 and 5.
    const FunctionMeasurePtr recording = tableMeasure({{{11, 0, 12, 0}, 1.0},
                                                       {{21, 0, 22, 0}, 2.0},
                                                       {{11, 0, 11, 0}, 3.0},
                                                       {{12, 0, 12, 0}, 4.0},
                                                       {{21, 0, 21, 0}, 2.5},
                                                       {{22, 0, 22, 0}, 5.0}});
    const CountingIntReaderPtr index(new CountingIntReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
    const geo::VicinityEnumerationIntPtr e = index->getVicinityEnumeration(measureOf(recording));
    const DoubleHolderPtr distance(new DoubleHolder());
    std::vector<double> distances;
    for (std::int32_t v = e->next({}, distance); v != geo::SpatialEnumerationInt::END; v = e->next({}, distance)) {
        distances.push_back(distance->value);
    }
    EXPECT_EQ(distances, (std::vector<double>{2.5, 3, 4, 5}));
    // Root, then P's node, then Q's.
    EXPECT_EQ(index->reads, (std::vector<std::int32_t>{static_cast<std::int32_t>(layout.nodeOffsets[0]),
                                                        static_cast<std::int32_t>(layout.nodeOffsets[1]),
                                                        static_cast<std::int32_t>(layout.nodeOffsets[2])}));
    // P's leaves are measured before Q's.
    EXPECT_EQ(recording->asked, (std::vector<Rect>{{11, 0, 12, 0}, {21, 0, 22, 0}, {11, 0, 11, 0}, {12, 0, 12, 0},
                                                   {21, 0, 21, 0}, {22, 0, 22, 0}}));
    // Past the cache and the counters.
    EXPECT_EQ(index->getRequestCount(), 0);
}

TEST_F(VicinityEnumerationTest, DataBlocksAndABlockPastTheEnd) {
    SmdWriter w;
    const auto layout = w.rtree({item(1, 0, 1, 0, 0, 4, 40), item(2, 0, 2, 0, 0, 6, 60)}, 4, SmdWriter::TreeKind::DataBlocks);
    SmdWriter cut = w;
    cut.truncate(w.size() - 1);
    const FunctionMeasurePtr byX(new FunctionMeasure([](const Rect& r) { return std::get<0>(r); }));
    const DataBufferPtr buffer(new DataBuffer());
    const DoubleHolderPtr distance(new DoubleHolder());
    {
        const reader::SpatialIndexDataBufferReaderPtr index(
            new reader::SpatialIndexDataBufferReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset)));
        const geo::VicinityEnumerationDataBufferPtr e =
            geo::SpatialIndexDataBufferPtr(index.get())->getVicinityEnumeration(measureOf(byX));
        EXPECT_EQ(e->next(buffer, {}, distance), static_cast<std::int64_t>(layout.blockOffsets[0]));
        EXPECT_EQ(buffer->getSize(), 4);
        EXPECT_EQ(buffer->data->data[3], 43);
        EXPECT_EQ(distance->value, 1.0);
        EXPECT_EQ(e->next(buffer, {}, {}), static_cast<std::int64_t>(layout.blockOffsets[1]));
        EXPECT_EQ(buffer->getSize(), 6);
        EXPECT_EQ(buffer->position, 0);
        EXPECT_EQ(e->next(buffer, {}, {}), -1);
    }
    // The int reader does not check its leaf values: the cut block fails only when loaded.
    const velmo::test::CapturingLogWriterPtr log = CapturingLogWriter::install();
    const DataReaderPtr file = files.open(cut);
    const reader::SpatialIndexIntReaderPtr plain(new reader::SpatialIndexIntReader(file, static_cast<std::int32_t>(layout.rootOffset)));
    const geo::VicinityEnumerationDataBufferPtr e(new reader::VicinityEnumerationDataBufferReader(measureOf(byX), plain));
    EXPECT_EQ(e->next(buffer, {}, {}), static_cast<std::int64_t>(layout.blockOffsets[0]));
    EXPECT_EQ(e->next(buffer, {}, {}), -1);
    EXPECT_EQ(readFailures(log, file), (std::vector<std::string>{"could not read from "}));
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_TRUE(log->entries()[0].throwable->getMessage()->equals("unexpected EOF"));
    // A measure that throws ends the block query the same way.
    const FunctionMeasurePtr failing(new FunctionMeasure([](const Rect&) -> double {
        throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("no measure")));
    }));
    const geo::VicinityEnumerationDataBufferPtr f(new reader::VicinityEnumerationDataBufferReader(measureOf(failing), plain));
    EXPECT_EQ(f->next(buffer, {}, {}), -1);
    EXPECT_EQ(readFailures(log, file).size(), 2u);
}

TEST_F(VicinityEnumerationTest, CopiesShareTheQueue) {
    SmdWriter w;
    std::vector<SmdWriter::TreeItem> items;
    for (std::int32_t i = 0; i < 30; ++i) items.push_back(item(i, 0, i, 0, i));
    const auto layout = w.rtree(items, 4, SmdWriter::TreeKind::IntValues);
    const FunctionMeasurePtr byX(new FunctionMeasure([](const Rect& r) { return std::get<0>(r); }));
    const geo::VicinityEnumerationIntPtr a = indexOf(w, layout)->getVicinityEnumeration(measureOf(byX));
    const geo::VicinityEnumerationIntPtr b(lang::ObjectPtr(a.getObject()->newCopy()));
    std::vector<std::int32_t> got;
    for (int turn = 0;; ++turn) {
        const std::int32_t v = (turn % 2 == 0 ? a : b)->next({}, {});
        if (v == geo::SpatialEnumerationInt::END) break;
        got.push_back(v);
    }
    ASSERT_EQ(got.size(), 30u);
    for (std::int32_t i = 0; i < 30; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], i);
}

}  // namespace
