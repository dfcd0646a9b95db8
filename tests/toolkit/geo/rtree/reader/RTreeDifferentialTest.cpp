#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "TreeFiles.h"
#include "toolkit/geo/rtree/reader/SharedNodeCache.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace {

using namespace velmo::test::rtree;
using velmo::test::SmdWriter;
using ::com::kest::map::tarnel::util::DataBuffer;
using ::com::kest::map::tarnel::util::DataBufferPtr;
using ::com::kest::map::tarnel::util::holder::DoubleHolder;
using ::com::kest::map::tarnel::util::holder::DoubleHolderPtr;

// Euclidean distance from a point to a closed rectangle.
double pointToRect(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = px < x1 ? x1 - px : px > x2 ? px - x2 : 0.0;
    const double dy = py < y1 ? y1 - py : py > y2 ? py - y2 : 0.0;
    return std::sqrt(dx * dx + dy * dy);
}

bool touches(const SmdWriter::Box& a, const SmdWriter::Box& q) {
    return q.x1 <= a.x2 && q.y1 <= a.y2 && q.x2 >= a.x1 && q.y2 >= a.y1;
}

TEST(RTreeDifferentialTest, WindowsAndNearestFirstAgreeWithALinearScan) {
    std::mt19937 random(2000);
    std::uniform_int_distribution<std::int32_t> coordinate(-50000, 50000);
    std::uniform_int_distribution<std::int32_t> extent(0, 2000);
    std::uniform_int_distribution<std::size_t> payload(0, 12);
    std::vector<SmdWriter::TreeItem> items;
    for (std::int32_t i = 0; i < 2000; ++i) {
        const std::int32_t x = coordinate(random);
        const std::int32_t y = coordinate(random);
        items.push_back(item(x, y, x + extent(random), y + extent(random), i, payload(random), static_cast<std::uint8_t>(i)));
    }
    SmdWriter::sortForLocality(items, 8);
    SmdWriter w;
    w.fill(17, 0);
    const SmdWriter::TreeLayout layout = w.rtree(items, 8, SmdWriter::TreeKind::DataBlocks);
    TreeFiles files;
    const DataReaderPtr file = files.open(w);
    const reader::SpatialIndexDataBufferReaderPtr index(
        new reader::SpatialIndexDataBufferReader(file, static_cast<std::int32_t>(layout.rootOffset)));
    const reader::SharedNodeCachePtr cache(new reader::SharedNodeCache(5000));
    index->setNodeCache(cache);

    for (int q = 0; q < 60; ++q) {
        SCOPED_TRACE(q);
        const std::int32_t x = coordinate(random);
        const std::int32_t y = coordinate(random);
        const std::int32_t side = q % 3 == 0 ? 100 : 8000;
        const SmdWriter::Box window{x, y, x + side, y + side};
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (touches(items[i].box, window)) expected.push_back(i);
        }
        cache->nextGeneration();
        const geo::SpatialEnumerationDataBufferPtr e = geo::SpatialIndexDataBufferPtr(index.get())->getSpatialEnumeration(
            lang::IntArrayPtr(new lang::IntArray({window.x1, window.y1, window.x2, window.y2})));
        const DataBufferPtr buffer(new DataBuffer());
        const geo::RectanglePtr out(new geo::Rectangle());
        std::size_t k = 0;
        for (std::int64_t at = e->next(buffer, out); at != -1; at = e->next(buffer, out), ++k) {
            ASSERT_LT(k, expected.size());
            const SmdWriter::TreeItem& it = items[expected[k]];
            EXPECT_EQ(at, static_cast<std::int64_t>(layout.blockOffsets[expected[k]]));
            ASSERT_EQ(buffer->getSize(), static_cast<std::int32_t>(it.payload.size()));
            for (std::size_t j = 0; j < it.payload.size(); ++j) {
                EXPECT_EQ(static_cast<std::uint8_t>(buffer->data->data[j]), it.payload[j]);
            }
            EXPECT_EQ(out->x1, it.box.x1);
            EXPECT_EQ(out->y1, it.box.y1);
            EXPECT_EQ(out->x2, it.box.x2);
            EXPECT_EQ(out->y2, it.box.y2);
        }
        EXPECT_EQ(k, expected.size());
        cache->clearPrevious();
    }

    for (int q = 0; q < 10; ++q) {
        SCOPED_TRACE(q);
        const double px = coordinate(random);
        const double py = coordinate(random);
        const FunctionMeasurePtr m(new FunctionMeasure([px, py](const FunctionMeasure::Rect& r) {
            return pointToRect(px, py, std::get<0>(r), std::get<1>(r), std::get<2>(r), std::get<3>(r));
        }));
        std::vector<double> expected;
        for (const auto& it : items) expected.push_back(pointToRect(px, py, it.box.x1, it.box.y1, it.box.x2, it.box.y2));
        std::sort(expected.begin(), expected.end());
        const geo::VicinityEnumerationIntPtr e = geo::SpatialIndexIntPtr(index.get())->getVicinityEnumeration(measureOf(m));
        const DoubleHolderPtr distance(new DoubleHolder());
        std::vector<double> got;
        std::vector<bool> seen(items.size());
        for (std::int32_t v = e->next({}, distance); v != geo::SpatialEnumerationInt::END; v = e->next({}, distance)) {
            got.push_back(distance->value);
        }
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
