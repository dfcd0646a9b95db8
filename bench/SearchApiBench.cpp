// The element searches through the C functions against the same engine searches called directly
// under one API lock, on the generated map of 10^5 elements (every type code declares all three
// shapes), the tiles decoded beforehand and held in the cache: a point scan and a polyline scan in
// both directions reading each result's type code, and a point search within 1000 m of the map's
// centre taking every result. Both sides count the same results and type-code bytes, checked
// equal before timing; the ratio is the interface's cost (lock, handle lookups, conversions).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "RatioReporter.h"
#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Position.h"
#include "engine/access/TileCache.h"
#include "support/MapFixture.h"
#include "support/TileMapGenerator.h"

namespace {

using namespace com::kest::quor;
using namespace com::kest::quor::access;
namespace ts = velmo::testsupport;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "search interface benchmark: %s\n", what);
    std::exit(1);
}

constexpr double kRadius = 1000.0;

std::uint64_t codeWeight(const char* code) { return code == nullptr ? 1u : 1u + static_cast<unsigned char>(code[0]); }

struct Fixture {
    ts::TempDir dir;
    ts::GeneratedMap generated;
    Database* db = nullptr;
    QUOR_Database* handle = nullptr;
    QUOR_Filter* filter = nullptr;
    ExternFilter engineFilter;
    double longitude = 0.0;
    double latitude = 0.0;

    Fixture() {
        ts::GeneratorOptions options;
        options.shapes = "Point,LineString,LinearRing";
        generated = ts::generateTileMap(options);
        const std::string path = dir.file("search.kvdf");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(generated.bytes.data()), static_cast<std::streamsize>(generated.bytes.size()));
        db = capi::createDatabase(0);
        if (db == nullptr || db->addMap(path.c_str()) < 0) fail("the generated map does not load");
        handle = capi::databaseHandle(db);
        filter = QUOR_filterNew();
        TileCache::instance().addBudget(TileCache::kLargestBudgetStep);
        // The centre of the map's square: the anchor plus half of 2^(32 - bitSize) units of 2^bitSize.
        const std::uint32_t half = 1u << 21;
        longitude = static_cast<double>(options.anchorX + half) * 360.0 / 4294967296.0 - 180.0;
        latitude = static_cast<double>(options.anchorY + half) * 180.0 / 4294967296.0 - 90.0;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

enum Case { kPoints, kEdges, kNear };

const char* kindName(Case c) { return c == kEdges ? "QUOR_SEARCH_POLYLINE" : "QUOR_SEARCH_POINT"; }

// Results and type-code bytes of one run.
struct Tally {
    std::uint64_t results = 0;
    std::uint64_t weight = 0;
    void add(const char* code) {
        ++results;
        weight += codeWeight(code);
    }
    friend bool operator==(const Tally&, const Tally&) = default;
};

// Through the C functions.
Tally throughInterface(Case c, QUOR_Search* s) {
    Fixture& f = fixture();
    Tally sum;
    const bool begun = c == kNear ? QUOR_searchBeginOrderedByDistanceA(s, f.filter, f.longitude, f.latitude, kRadius)
                                  : QUOR_searchBegin(s, f.filter);
    for (bool ok = begun; ok; ok = QUOR_searchNext(s)) sum.add(QUOR_searchGetTypeCode(s));
    QUOR_searchStop(s);
    return sum;
}

// The same with the engine search, under one lock for the whole run.
template <typename Search>
Tally direct(Case c, Search& s) {
    Fixture& f = fixture();
    capi::ApiLock lock(capi::apiMutex());
    Tally sum;
    const bool begun = c == kNear ? s.beginOrderedByDistance(*f.db, f.engineFilter,
                                                             lonLatToEngine(f.longitude, f.latitude), kRadius, 0)
                                  : s.begin(*f.db, f.engineFilter);
    for (bool ok = begun; ok; ok = s.valid != 0) {
        sum.add(s.cursor.typeCode());
        s.nextOrStop();
    }
    s.stop();
    return sum;
}

Tally directRun(Case c) {
    // One search per case: a plain begin keeps the ordered state an earlier ordered run left.
    static PointSearch points;
    static PointSearch near;
    static PolylineSearch edges;
    return c == kEdges ? direct(c, edges) : c == kNear ? direct(c, near) : direct(c, points);
}

void checkAgree(Case c, QUOR_Search* s) {
    const Tally a = throughInterface(c, s);
    if (a.results == 0) fail("no results");
    if (!(a == directRun(c))) fail("the interface and the engine disagree");
}

void BM_Search_Interface(benchmark::State& state) {
    const auto c = static_cast<Case>(state.range(0));
    QUOR_Search* s = QUOR_searchNew(fixture().handle, QUOR_constantGet(kindName(c)));
    checkAgree(c, s);
    std::uint64_t results = 0;
    for (auto _ : state) {
        const Tally sum = throughInterface(c, s);
        benchmark::DoNotOptimize(sum.weight);
        results += sum.results;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(results));
    QUOR_searchFree(s);
}

void BM_Search_Engine(benchmark::State& state) {
    const auto c = static_cast<Case>(state.range(0));
    std::uint64_t results = 0;
    for (auto _ : state) {
        const Tally sum = directRun(c);
        benchmark::DoNotOptimize(sum.weight);
        results += sum.results;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(results));
}

BENCHMARK(BM_Search_Interface)->Arg(kPoints)->Arg(kEdges)->Arg(kNear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_Engine)->Arg(kPoints)->Arg(kEdges)->Arg(kNear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_Interface", "_Engine"); }
