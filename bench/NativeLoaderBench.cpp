// One view of a generated map of 10^5 elements of all kinds (the middle quarter of its root
// tile, every type code) loaded synchronously through the native map-file loader, features per
// second, against the same three engine searches with the same filter, region and step distances
// walking the same points under one API lock without building features. A probe thread takes the
// API mutex in a loop while the loader runs: its longest wait is about the longest time a pass
// holds the mutex (counter maxMutexWaitMs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "RatioReporter.h"
#include "capi/src/ApiLock.h"
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/TileCache.h"
#include "engine/base/TypeCode.h"
#include "sdf/parser/SDFParser.h"
#include "support/MapImageWriter.h"
#include "support/TileMapGenerator.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/kvdf/FastKVDFFeatureLoader.h"
#include "toolkit/feature/kvdf/TypeCodeInfoSet.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace access = com::kest::quor::access;
namespace feature = com::kest::map::tarnel::feature;
namespace lang = ::tolv::base::java::lang;
namespace ts = velmo::testsupport;
using com::kest::quor::capi::ApiLock;
using com::kest::quor::capi::apiMutex;

constexpr int kTypeCodes = 12;
// About 11 m between generalised points.
constexpr double kPrecision = 10000.0;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "native loader benchmark: %s\n", what);
    std::exit(1);
}

std::string typeCode(int k) {
    char text[16];
    std::snprintf(text, sizeof text, "4170%04d", k);
    return text;
}

double lonOf(std::uint32_t x) { return x * 360.0 / 4294967296.0 - 180.0; }
double latOf(std::uint32_t y) { return y * 180.0 / 4294967296.0 - 90.0; }

struct Fixture {
    ts::TempDir dir;
    plinqo::FastKVDFFeatureLoaderPtr loader{new plinqo::FastKVDFFeatureLoader()};
    feature::loader::FeatureLoadBlockPtr block;
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;

    Fixture() {
        {
            ts::GeneratorOptions o;
            o.bitSize = 11;
            o.shapes = "Point,LineString,LinearRing";
            const ts::GeneratedMap generated = ts::generateTileMap(o);
            std::ofstream(dir.file("native.kvdf"), std::ios::binary)
                .write(reinterpret_cast<const char*>(generated.bytes.data()), static_cast<std::streamsize>(generated.bytes.size()));
            const ts::TileModel& root = generated.model().tiles[0];
            const std::uint32_t w = root.upper.x - root.lower.x;
            const std::uint32_t h = root.upper.y - root.lower.y;
            lon1 = lonOf(root.lower.x + w / 4);
            lon2 = lonOf(root.lower.x + w / 4 * 3);
            lat1 = latOf(root.lower.y + h / 4);
            lat2 = latOf(root.lower.y + h / 4 * 3);
        }
        access::TileCache::instance().addBudget(access::TileCache::kLargestBudgetStep);
        loader->setName(lang::String::fromUTF8("native"));
        loader->init(com::kest::sdf::parser::SDFParserPtr(new com::kest::sdf::parser::SDFParser())
                         ->parseText(lang::String::fromUTF8("file = \"native.kvdf\"")),
                     com::kest::map::tarnel::util::locator::StreamLocatorPtr(lang::ObjectPtr(
                         new com::kest::map::tarnel::util::locator::FileResourceLocator(lang::String::fromUTF8(dir.path().string().c_str())))));
        feature::loader::FeatureLoadBlock::RequestsPtr list(new feature::loader::FeatureLoadBlock::Requests(kTypeCodes));
        for (int k = 0; k < kTypeCodes; ++k) {
            feature::loader::FeatureLoadRequestPtr r(new feature::loader::FeatureLoadRequest());
            r->type = lang::String::fromUTF8(typeCode(k).c_str());
            r->precision = kPrecision;
            r->boundingbox = com::kest::map::tarnel::geo::BoundingRegionPtr(new com::kest::map::tarnel::geo::BoundingRegion());
            r->boundingbox->add(lon1, lat1, lon2 - lon1, lat2 - lat1);
            r->load_properties = feature::loader::FeatureLoadRequest::NamesPtr(new feature::loader::FeatureLoadRequest::Names(0));
            (*list)[k] = r;
        }
        block = feature::loader::FeatureLoadBlockPtr(new feature::loader::FeatureLoadBlock(list));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_View_Loader(benchmark::State& state) {
    Fixture& f = fixture();
    std::int64_t features = 0;
    std::atomic<bool> running{true};
    std::atomic<std::int64_t> longestWait{0};
    std::thread probe([&] {
        while (running) {
            const auto t0 = std::chrono::steady_clock::now();
            { ApiLock lock(apiMutex()); }
            const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
            if (waited > longestWait) longestWait = waited;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (auto _ : state) {
        // Every feature new each time; dropping them is not part of the load.
        state.PauseTiming();
        f.loader->clear();
        state.ResumeTiming();
        f.loader->loadFilteredBlock(f.block);
        features += f.loader->getDefaultCollection()->getFeatureCount();
    }
    running = false;
    probe.join();
    if (features == 0) fail("the view loads no feature");
    state.SetItemsProcessed(features);
    state.counters["maxMutexWaitMs"] = static_cast<double>(longestWait.load()) / 1000.0;
}

// Every point the loader's walks read of a new element: ring or line starts, the first 101
// points, the clipped, thinned points.
void BM_View_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    access::Database* db = f.loader->getDatabase();
    access::ExternFilter filter;
    filter.clear();
    filter.useCoordinateUnits();
    for (int k = 0; k < kTypeCodes; ++k) {
        const char* code = com::kest::quor::base::TypeCode::lookup(false, typeCode(k).c_str());
        if (code == nullptr) fail("a type code is not interned");
        filter.addTypeCode(code, 0.0);
    }
    access::UnionRegion region;
    region.add(access::BoundingBoxRegion(f.lon1, f.lat1, f.lon2, f.lat2));
    filter.setRegion(region);
    const access::BoundingBoxRegion clip = region.boundingBox();
    const double metres = feature::kvdf::TypeCodeInfoSet::kMetersPerDegree / kPrecision;
    access::PolygonSearch areas;
    access::MultiPolylineSearch lines;
    access::PointSearch points;
    std::int64_t elements = 0;
    std::uint64_t sum = 0;
    for (auto _ : state) {
        ApiLock lock(apiMutex());
        for (areas.begin(*db, filter); areas.valid != 0; areas.next()) {
            ++elements;
            for (auto& it = areas.pointIterator(-2.0); !(it.current == access::Position::invalid); ++it) sum += it.current.x;
            int n = 0;
            for (auto& it = areas.pointIterator(0.0); !(it.current == access::Position::invalid) && n++ <= 100; ++it) sum += it.current.x;
            if (n > 100) {
                for (auto& it = areas.pointIteratorIn(clip, metres); !(it.current == access::Position::invalid); ++it) sum += it.current.x;
            }
        }
        areas.stop();
        for (lines.begin(*db, filter); lines.valid != 0; lines.next()) {
            ++elements;
            int n = 0;
            for (auto& it = lines.pointIterator(0.0); it.valid != 0 && n++ <= 100; it.advance()) sum += it.position.x;
            if (n > 100) {
                lines.iterator.begin(2, lines.cursor.start, metres, clip);
                for (; lines.iterator.valid != 0; lines.iterator.advance()) sum += lines.iterator.position.x;
            }
        }
        lines.stop();
        for (points.begin(*db, filter); points.valid != 0; points.next()) {
            ++elements;
            sum += points.cursor.start.x;
        }
        points.stop();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(elements);
}

BENCHMARK(BM_View_Loader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_Reference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_Loader", "_Reference"); }
