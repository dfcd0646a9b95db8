// Window and nearest-first queries over seeded trees, as they answered before the walks were made
// faster: every result's value or block offset, block bytes, rectangle and measure in order, and
// the node counters after each window, kept as digests of the whole answers made once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TreeFiles.h"
#include "support/GeometrySamples.h"
#include "support/OutputDigest.h"
#include "toolkit/geo/rtree/reader/SharedNodeCache.h"
#include "toolkit/geo/rtree/reader/SpatialEnumerationDataBufferReader.h"
#include "toolkit/geo/rtree/reader/VicinityEnumerationDataBufferReader.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace {

using namespace velmo::test::rtree;
using velmo::test::OutputDigest;
using velmo::test::SmdWriter;
using velmo::test::geo::SampleRandom;
using ::com::kest::map::tarnel::util::DataBuffer;
using ::com::kest::map::tarnel::util::DataBufferPtr;
using ::com::kest::map::tarnel::util::holder::DoubleHolder;
using ::com::kest::map::tarnel::util::holder::DoubleHolderPtr;

struct SeededTree {
    reader::SpatialIndexDataBufferReaderPtr index;
    reader::SharedNodeCachePtr cache;
};

// 3000 boxes of up to 3000 units, some of them points, some repeated, in a field of 100000, as
// data blocks of 0 to 9 bytes, packed by tiles or in the order made.
SeededTree seededTree(TreeFiles& files, std::uint64_t seed, std::size_t fanOut, bool tiles) {
    SampleRandom random(seed);
    const auto at = [&] { return random.between(-50000, 50000); };
    const auto side = [&] { return random.between(0, 3000); };
    const auto roll = [&] { return random.between(0, 19); };
    std::vector<SmdWriter::TreeItem> items;
    for (std::int32_t i = 0; i < 3000; ++i) {
        const std::int32_t r = roll();
        if (r == 0 && !items.empty()) {
            items.push_back(items.back());
            continue;
        }
        const std::int32_t x = at();
        const std::int32_t y = at();
        const std::int32_t w = r == 1 ? 0 : side();
        const std::int32_t h = r == 1 ? 0 : side();
        items.push_back(item(x, y, x + w, y + h, i, static_cast<std::size_t>(i % 10), static_cast<std::uint8_t>(i * 7)));
    }
    if (tiles) SmdWriter::sortForLocality(items, fanOut);
    SmdWriter w;
    w.fill(11, 0);
    const SmdWriter::TreeLayout layout = w.rtree(items, fanOut, SmdWriter::TreeKind::DataBlocks);
    SeededTree t;
    t.index = new reader::SpatialIndexDataBufferReader(files.open(w), static_cast<std::int32_t>(layout.rootOffset));
    t.cache = new reader::SharedNodeCache(40);
    t.index->setNodeCache(t.cache);
    return t;
}

void addRectangle(OutputDigest& d, const geo::RectanglePtr& r) {
    d.add(static_cast<std::int64_t>(r->x1));
    d.add(static_cast<std::int64_t>(r->y1));
    d.add(static_cast<std::int64_t>(r->x2));
    d.add(static_cast<std::int64_t>(r->y2));
}

void addBlock(OutputDigest& d, const DataBufferPtr& b) {
    d.add(static_cast<std::int64_t>(b->getSize()));
    for (std::int32_t i = 0; i < b->getSize(); ++i) d.add(static_cast<std::int64_t>(b->data->data[i]));
}

// A rectangle's measure from a point: the Euclidean distance, rounded to steps of 500 now and
// then so that ties occur, NaN for rectangles with an odd x1 in one query of five.
TOLV_DECLARE_PTR(SeededMeasure, lang::ObjectPtr);
class SeededMeasure : public lang::Extends<SeededMeasure, lang::Object, geo::VicinityMeasureRect> {
    TOLV_CLASS(SeededMeasure, "velmo.test.SeededMeasure", None)
public:
    SeededMeasure(double x, double y, std::int32_t style) : px(x), py(y), mode(style) {}
    SeededMeasure(const SeededMeasure&) = default;
    double distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        if (mode == 4 && (x1 & 1) != 0) return std::numeric_limits<double>::quiet_NaN();
        const double dx = px < x1 ? x1 - px : px > x2 ? px - x2 : 0.0;
        const double dy = py < y1 ? y1 - py : py > y2 ? py - y2 : 0.0;
        const double d = std::sqrt(dx * dx + dy * dy);
        return mode == 1 ? std::floor(d / 500) * 500 : d;
    }
    double px;
    double py;
    std::int32_t mode;
};

}  // namespace

TEST(RecordedQueriesTest, WindowsAsRecorded) {
    const std::vector<std::pair<std::string, std::string>> recorded = {
        {"fan-out 8 in tiles", "5a63d2b173e5c4e0"},
        {"fan-out 16 in tiles", "c5b81a8040129cdb"},
        {"fan-out 5 as made", "f1b46094d7c7147d"},
    };
    TreeFiles files;
    const std::size_t fanOuts[] = {8, 16, 5};
    for (std::size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(recorded[t].first);
        const SeededTree tree = seededTree(files, 700 + t, fanOuts[t], t < 2);
        SampleRandom random(800 + t);
        const auto at = [&] { return random.between(-60000, 60000); };
        const auto size = [&] { return random.between(0, 20000); };
        const auto roll = [&] { return random.between(0, 9); };
        OutputDigest digest;
        const DataBufferPtr buffer(new DataBuffer());
        const geo::RectanglePtr out(new geo::Rectangle());
        for (std::int32_t q = 0; q < 150; ++q) {
            if (q % 10 == 0) tree.cache->nextGeneration();
            // One to three windows, none now and then (every entry) or an empty array (none).
            lang::IntArrayPtr windows;
            const std::int32_t r = roll();
            if (r != 0) {
                const std::int32_t n = r == 1 ? 0 : 1 + r % 3;
                windows = new lang::IntArray(4 * n);
                for (std::int32_t k = 0; k < n; ++k) {
                    const std::int32_t x = at();
                    const std::int32_t y = at();
                    windows->data[4 * k] = x;
                    windows->data[4 * k + 1] = y;
                    windows->data[4 * k + 2] = x + size();
                    windows->data[4 * k + 3] = y + size();
                }
            }
            const std::int32_t minWidth = roll() < 3 ? size() / 8 : 0;
            const std::int32_t minHeight = roll() < 3 ? size() / 8 : 0;
            // Ids around the blocks' offsets now and then.
            lang::LongArrayPtr ids;
            if (roll() < 2) {
                ids = new lang::LongArray(5);
                for (std::int32_t k = 0; k < 5; ++k) ids->data[k] = 11 + size();
            }
            if (q % 3 == 0) {
                // The int flavour: values only.
                const geo::SpatialEnumerationIntPtr e =
                    geo::SpatialIndexIntPtr(tree.index.get())->getSpatialEnumeration(windows, minWidth, minHeight);
                for (std::int32_t v = e->next(out); v != geo::SpatialEnumerationInt::END; v = e->next(out)) {
                    digest.add(static_cast<std::int64_t>(v));
                    addRectangle(digest, out);
                }
            } else {
                const geo::SpatialEnumerationDataBufferPtr e =
                    tree.index->getSpatialEnumeration(windows, minWidth, minHeight, ids);
                // Two enumerations sharing one walk, taken in turns, now and then.
                const geo::SpatialEnumerationDataBufferPtr other =
                    q % 4 == 1 ? geo::SpatialEnumerationDataBufferPtr(
                                     new reader::SpatialEnumerationDataBufferReader(
                                         *static_cast<reader::SpatialEnumerationDataBufferReader*>(e.get())))
                               : e;
                bool turn = false;
                for (std::int64_t offset = e->next(buffer, out); offset != -1; offset = (turn ? other : e)->next(buffer, {})) {
                    digest.add(offset);
                    addBlock(digest, buffer);
                    if (!turn) addRectangle(digest, out);
                    turn = !turn;
                }
            }
            digest.add(static_cast<std::int64_t>(tree.index->getRequestCount()));
            digest.add(static_cast<std::int64_t>(tree.index->getCacheHitCount()));
            digest.add(static_cast<std::int64_t>(tree.cache->getCount()));
            if (q % 10 == 9) tree.cache->clearPrevious();
        }
        EXPECT_EQ(digest.hex(), recorded[t].second);
    }
}

TEST(RecordedQueriesTest, NearestFirstAsRecorded) {
    const std::vector<std::pair<std::string, std::string>> recorded = {
        {"fan-out 8 in tiles", "94d3cc926c087192"},
        {"fan-out 16 in tiles", "23288a3f6bcc22cb"},
        {"fan-out 5 as made", "bed0e2ce3a613032"},
    };
    TreeFiles files;
    const std::size_t fanOuts[] = {8, 16, 5};
    for (std::size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(recorded[t].first);
        const SeededTree tree = seededTree(files, 900 + t, fanOuts[t], t < 2);
        SampleRandom random(1000 + t);
        const auto at = [&] { return random.between(-60000, 60000); };
        const auto count = [&] { return random.between(1, 60); };
        OutputDigest digest;
        const DataBufferPtr buffer(new DataBuffer());
        const geo::RectanglePtr out(new geo::Rectangle());
        const DoubleHolderPtr distance(new DoubleHolder());
        for (std::int32_t q = 0; q < 100; ++q) {
            const double px = at();
            const double py = at();
            const SeededMeasurePtr m(new SeededMeasure(px, py, q % 5));
            const geo::VicinityMeasureRectPtr measure(m.get());
            // Now and then to the end; the int flavour every third query.
            const std::int32_t wanted = q % 7 == 0 ? 1 << 30 : count();
            std::int32_t got = 0;
            if (q % 3 == 0) {
                const geo::VicinityEnumerationIntPtr e = geo::SpatialIndexIntPtr(tree.index.get())->getVicinityEnumeration(measure);
                for (std::int32_t v = e->next(out, distance); v != geo::SpatialEnumerationInt::END && got < wanted;
                     v = e->next(out, distance), ++got) {
                    digest.add(static_cast<std::int64_t>(v));
                    addRectangle(digest, out);
                    digest.add(distance->value);
                }
            } else {
                const geo::VicinityEnumerationDataBufferPtr e = geo::SpatialIndexDataBufferPtr(tree.index.get())->getVicinityEnumeration(measure);
                for (std::int64_t offset = e->next(buffer, out, distance); offset != -1 && got < wanted;
                     offset = e->next(buffer, out, distance), ++got) {
                    digest.add(offset);
                    addBlock(digest, buffer);
                    addRectangle(digest, out);
                    digest.add(distance->value);
                }
            }
            digest.add(static_cast<std::int64_t>(got));
        }
        EXPECT_EQ(digest.hex(), recorded[t].second);
    }
}
