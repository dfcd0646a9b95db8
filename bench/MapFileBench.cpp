// The map-file primitives against plain references in the same process:
// (a) NumberCompressorV2::readInt over 10^6 varints of mixed lengths in one DataBuffer, against an
//     unchecked decoding loop over a std::vector of the same bytes (what the bounds check costs);
// (b) window queries of 1 % of the extent over a 100,000-entry data-block tree in a file, node
//     cache warm, against a Boost.Geometry r-tree of the same boxes in memory and against a linear
//     scan (counters: node reads from the file of a first and of a repeated query);
// (c) the 10 entries nearest a point (Euclidean point-to-rectangle measure) on the same tree,
//     against Boost's nearest query with k = 10;
// (d) CompressedShape::getGeometry of 2,000 lines of 50 points, against DoubleGeometry's copy of a
//     geometry holding the same points (counters: bytes per point of both).
// Sizes fit the process allocator's pool, which also serves the reference containers.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "support/SmdWriter.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/geo/rtree/SpatialEnumerationDataBuffer.h"
#include "toolkit/geo/rtree/SpatialEnumerationInt.h"
#include "toolkit/geo/rtree/VicinityEnumerationDataBuffer.h"
#include "toolkit/geo/rtree/VicinityMeasureRect.h"
#include "toolkit/geo/rtree/reader/SharedNodeCache.h"
#include "toolkit/geo/rtree/reader/SpatialIndexDataBufferReader.h"
#include "toolkit/geo/shape/CompressedShape.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/compression/NumberCompressorV2.h"
#include "toolkit/util/holder/DoubleHolder.h"
#include "toolkit/util/io/FileDataReader.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
namespace tarnel = ::com::kest::map::tarnel;
namespace rtree = tarnel::geo::rtree;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using tarnel::geo::DoubleGeometry;
using tarnel::geo::DoubleGeometryPtr;
using tarnel::geo::shape::CompressedShape;
using tarnel::geo::shape::CompressedShapePtr;
using tarnel::util::DataBuffer;
using tarnel::util::DataBufferPtr;
using tarnel::util::compression::NumberCompressorV2;
using velmo::test::SmdWriter;

using BoostPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostValue = std::pair<BoostBox, std::uint32_t>;
using BoostTree = bgi::rtree<BoostValue, bgi::rstar<16>>;

// One fixture alive at a time: together they would not fit the allocator's pool. The benchmarks
// of one fixture run one after the other, so each is built once.
void (*releaseFixture)() = nullptr;

template <class F>
F& only() {
    static std::unique_ptr<F> fixture;
    if (!fixture) {
        if (releaseFixture != nullptr) releaseFixture();
        fixture = std::make_unique<F>();
        releaseFixture = [] { fixture.reset(); };
    }
    return *fixture;
}

// ---- (a) varints

constexpr int kVarints = 1000000;

struct VarintFixture {
    std::vector<std::uint8_t> bytes;
    DataBufferPtr buffer;
    VarintFixture() {
        std::mt19937 random(11);
        // Lengths 1 to 5 bytes in equal shares.
        std::uniform_int_distribution<int> bits(0, 31);
        for (int i = 0; i < kVarints; ++i) {
            const int b = bits(random);
            const std::uint32_t v = b == 0 ? 0 : (static_cast<std::uint32_t>(random()) >> (32 - b));
            const SmdWriter::Bytes coded = SmdWriter::encodeVarint(v);
            bytes.insert(bytes.end(), coded.begin(), coded.end());
        }
        buffer = DataBufferPtr(new DataBuffer(static_cast<std::int32_t>(bytes.size())));
        for (std::size_t i = 0; i < bytes.size(); ++i) buffer->data->data[i] = static_cast<std::int8_t>(bytes[i]);
        buffer->size = static_cast<std::int32_t>(bytes.size());
    }
};

VarintFixture& varints() { return only<VarintFixture>(); }

void BM_Library_ReadVarints(benchmark::State& state) {
    VarintFixture& f = varints();
    for (auto _ : state) {
        f.buffer->position = 0;
        std::uint32_t sum = 0;
        for (int i = 0; i < kVarints; ++i) sum += static_cast<std::uint32_t>(NumberCompressorV2::readInt(f.buffer));
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Reference_ReadVarints(benchmark::State& state) {
    VarintFixture& f = varints();
    for (auto _ : state) {
        const std::uint8_t* b = f.bytes.data();
        std::size_t o = 0;
        std::uint32_t sum = 0;
        for (int i = 0; i < kVarints; ++i) {
            std::uint32_t r = 0;
            std::uint8_t v;
            do {
                v = b[o++];
                r = (r << 7) | (v & 0x7Fu);
            } while ((v & 0x80u) != 0);
            sum += r;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// ---- (b), (c) the tree

constexpr int kEntries = 100000;
constexpr std::int32_t kExtent = 10000000;
constexpr std::int32_t kWindow = kExtent / 10;  // 1 % of the area
constexpr int kQueries = 64;
constexpr std::size_t kFanOut = 16;

TOLV_DECLARE_PTR(Euclidean, lang::ObjectPtr);
class Euclidean : public lang::Extends<Euclidean, lang::Object, rtree::VicinityMeasureRect> {
    TOLV_CLASS(Euclidean, "velmo.bench.Euclidean", None)
public:
    Euclidean(double x, double y) : px(x), py(y) {}
    Euclidean(const Euclidean&) = default;
    double distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        const double dx = px < x1 ? x1 - px : px > x2 ? px - x2 : 0.0;
        const double dy = py < y1 ? y1 - py : py > y2 ? py - y2 : 0.0;
        return std::sqrt(dx * dx + dy * dy);
    }
    double px;
    double py;
};

struct TreeFixture {
    velmo::test::TemporaryDirectory dir;
    std::vector<SmdWriter::Box> boxes;
    std::vector<SmdWriter::Box> windows;
    std::vector<std::pair<double, double>> points;
    BoostTree boost;
    rtree::reader::SpatialIndexDataBufferReaderPtr index;
    rtree::reader::SharedNodeCachePtr cache;
    std::int64_t firstReads = 0;
    std::int64_t repeatedReads = 0;

    TreeFixture() {
        std::mt19937 random(100);
        std::uniform_int_distribution<std::int32_t> at(0, kExtent - 20000);
        std::uniform_int_distribution<std::int32_t> side(0, 20000);
        {
            std::vector<SmdWriter::TreeItem> items;
            items.reserve(kEntries);
            for (int i = 0; i < kEntries; ++i) {
                const std::int32_t x = at(random);
                const std::int32_t y = at(random);
                SmdWriter::TreeItem t{{x, y, x + side(random), y + side(random)}, SmdWriter::Bytes(8, 0x5A), i};
                items.push_back(std::move(t));
            }
            SmdWriter::sortForLocality(items, kFanOut);
            SmdWriter w;
            const SmdWriter::TreeLayout layout = w.rtree(items, kFanOut, SmdWriter::TreeKind::DataBlocks);
            const std::string path = dir.file("tree.smd");
            w.writeTo(path);
            const tarnel::util::io::DataReaderPtr file(
                new tarnel::util::io::FileDataReader(jio::FilePtr(new jio::File(lang::String::fromUTF8(path.c_str())))));
            index = rtree::reader::SpatialIndexDataBufferReaderPtr(
                new rtree::reader::SpatialIndexDataBufferReader(file, static_cast<std::int32_t>(layout.rootOffset)));
            cache = rtree::reader::SharedNodeCachePtr(new rtree::reader::SharedNodeCache(20000));
            index->setNodeCache(cache);
            boxes.reserve(items.size());
            for (const auto& it : items) boxes.push_back(it.box);
        }
        std::vector<BoostValue> values;
        values.reserve(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const SmdWriter::Box& b = boxes[i];
            values.emplace_back(BoostBox(BoostPoint(b.x1, b.y1), BoostPoint(b.x2, b.y2)), static_cast<std::uint32_t>(i));
        }
        boost = BoostTree(values.begin(), values.end());
        std::uniform_int_distribution<std::int32_t> corner(0, kExtent - kWindow);
        for (int q = 0; q < kQueries; ++q) {
            const std::int32_t x = corner(random);
            const std::int32_t y = corner(random);
            windows.push_back({x, y, x + kWindow, y + kWindow});
            points.emplace_back(at(random), at(random));
        }
        // The first query reads its nodes from the file; the same query in the next batch finds
        // them in the cache.
        firstReads = nodeReads(windows[0]);
        repeatedReads = nodeReads(windows[0]);
        batch(true);
    }

    // One query as a batch of its own; the nodes it read from the file.
    std::int64_t nodeReads(const SmdWriter::Box& w) {
        cache->nextGeneration();
        window(w);
        cache->clearPrevious();
        return index->getRequestCount() - index->getCacheHitCount();
    }

    // Every window as one batch, which finds the nodes of the batch before it: the data blocks
    // loaded, or only the entries' values (the same walk without reading the blocks).
    std::int64_t batch(bool blocks) {
        cache->nextGeneration();
        std::int64_t sum = 0;
        for (const auto& w : windows) sum += blocks ? window(w) : entries(w);
        cache->clearPrevious();
        return sum;
    }

    std::int64_t entries(const SmdWriter::Box& w) {
        const rtree::SpatialEnumerationIntPtr e = rtree::SpatialIndexIntPtr(index.get())
            ->getSpatialEnumeration(lang::IntArrayPtr(new lang::IntArray({w.x1, w.y1, w.x2, w.y2})));
        std::int64_t sum = 0;
        for (std::int32_t v = e->next({}); v != rtree::SpatialEnumerationInt::END; v = e->next({})) sum += v;
        return sum;
    }

    std::int64_t window(const SmdWriter::Box& w) {
        const DataBufferPtr buffer(new DataBuffer());
        const rtree::SpatialEnumerationDataBufferPtr e = rtree::SpatialIndexDataBufferPtr(index.get())
            ->getSpatialEnumeration(lang::IntArrayPtr(new lang::IntArray({w.x1, w.y1, w.x2, w.y2})));
        std::int64_t sum = 0;
        for (std::int64_t offset = e->next(buffer, {}); offset != -1; offset = e->next(buffer, {})) sum += offset;
        return sum;
    }
};

TreeFixture& tree() { return only<TreeFixture>(); }

// Registered under two names, one ratio against each reference.
void windowQueries(benchmark::State& state) {
    TreeFixture& f = tree();
    for (auto _ : state) benchmark::DoNotOptimize(f.batch(true));
    state.counters["first_query_node_reads"] = static_cast<double>(f.firstReads);
    state.counters["repeated_query_node_reads"] = static_cast<double>(f.repeatedReads);
}

void BM_Library_WindowVsBoost(benchmark::State& state) { windowQueries(state); }
void BM_Library_WindowVsScan(benchmark::State& state) { windowQueries(state); }

// The walk alone: the entries' values, no block read from the file.
void BM_Library_WindowEntriesVsBoost(benchmark::State& state) {
    TreeFixture& f = tree();
    for (auto _ : state) benchmark::DoNotOptimize(f.batch(false));
}

void boostWindows(benchmark::State& state) {
    TreeFixture& f = tree();
    std::vector<BoostValue> out;
    for (auto _ : state) {
        for (const auto& w : f.windows) {
            out.clear();
            f.boost.query(bgi::intersects(BoostBox(BoostPoint(w.x1, w.y1), BoostPoint(w.x2, w.y2))), std::back_inserter(out));
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void BM_Reference_WindowVsBoost(benchmark::State& state) { boostWindows(state); }
void BM_Reference_WindowEntriesVsBoost(benchmark::State& state) { boostWindows(state); }

void BM_Reference_WindowVsScan(benchmark::State& state) {
    TreeFixture& f = tree();
    for (auto _ : state) {
        for (const auto& w : f.windows) {
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < f.boxes.size(); ++i) {
                const SmdWriter::Box& b = f.boxes[i];
                if (w.x1 <= b.x2 && w.y1 <= b.y2 && w.x2 >= b.x1 && w.y2 >= b.y1) sum += static_cast<std::int64_t>(i);
            }
            benchmark::DoNotOptimize(sum);
        }
    }
}

void BM_Library_Nearest10(benchmark::State& state) {
    TreeFixture& f = tree();
    const DataBufferPtr buffer(new DataBuffer());
    const tarnel::util::holder::DoubleHolderPtr distance(new tarnel::util::holder::DoubleHolder());
    for (auto _ : state) {
        for (const auto& [px, py] : f.points) {
            const rtree::VicinityEnumerationDataBufferPtr e = rtree::SpatialIndexDataBufferPtr(f.index.get())
                ->getVicinityEnumeration(rtree::VicinityMeasureRectPtr(EuclideanPtr(new Euclidean(px, py)).get()));
            double sum = 0;
            for (int k = 0; k < 10 && e->next(buffer, {}, distance) != -1; ++k) sum += distance->value;
            benchmark::DoNotOptimize(sum);
        }
    }
}

void BM_Reference_Nearest10(benchmark::State& state) {
    TreeFixture& f = tree();
    std::vector<BoostValue> out;
    for (auto _ : state) {
        for (const auto& [px, py] : f.points) {
            out.clear();
            f.boost.query(bgi::nearest(BoostPoint(px, py), 10), std::back_inserter(out));
            benchmark::DoNotOptimize(out.data());
        }
    }
}

// ---- (d) compressed shapes

constexpr int kLines = 2000;
constexpr int kPointsPerLine = 50;
constexpr double kPrecision = 1e-6;

struct ShapeFixture {
    std::vector<CompressedShapePtr> shapes;
    std::vector<DoubleGeometryPtr> geometries;
    double compressedBytesPerPoint = 0;
    double geometryBytesPerPoint = 0;
    ShapeFixture() {
        std::mt19937 random(2000);
        std::uniform_real_distribution<double> start(8.0, 9.0);
        std::uniform_real_distribution<double> step(-0.0005, 0.0005);
        std::int64_t bytes = 0;
        for (int l = 0; l < kLines; ++l) {
            const DoubleGeometryPtr g(new DoubleGeometry());
            double x = start(random);
            double y = start(random) + 40.0;
            g->startLine(x, y);
            for (int p = 1; p < kPointsPerLine; ++p) g->lineTo(x += step(random), y += step(random));
            g->trim();
            const CompressedShapePtr s(new CompressedShape(kPrecision, g));
            bytes += s->getSize();
            shapes.push_back(s);
            geometries.push_back(g);
        }
        const double points = static_cast<double>(kLines) * kPointsPerLine;
        compressedBytesPerPoint = static_cast<double>(bytes) / points;
        // x and y as doubles and a one-byte kind.
        geometryBytesPerPoint = 2 * sizeof(double) + 1;
    }
};

ShapeFixture& shapes() { return only<ShapeFixture>(); }

void BM_Library_ShapeGeometry(benchmark::State& state) {
    ShapeFixture& f = shapes();
    const DoubleGeometryPtr out(new DoubleGeometry());
    for (auto _ : state) {
        for (const auto& s : f.shapes) {
            s->getGeometry(out);
            benchmark::DoNotOptimize(out->size);
        }
    }
    state.counters["bytes_per_point"] = f.compressedBytesPerPoint;
}

void BM_Reference_ShapeGeometry(benchmark::State& state) {
    ShapeFixture& f = shapes();
    const DoubleGeometryPtr out(new DoubleGeometry());
    for (auto _ : state) {
        for (const auto& g : f.geometries) {
            out->set(g, 0, g->size);
            benchmark::DoNotOptimize(out->size);
        }
    }
    state.counters["bytes_per_point"] = f.geometryBytesPerPoint;
}

BENCHMARK(BM_Library_ReadVarints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_ReadVarints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Library_WindowVsBoost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_WindowVsBoost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Library_WindowVsScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_WindowVsScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Library_WindowEntriesVsBoost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_WindowEntriesVsBoost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Library_Nearest10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Nearest10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Library_ShapeGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_ShapeGeometry)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Library", "Reference"); }
