// Describing a route of 1000 elements that turns at every junction: a staircase along a grid of
// 501 x 2 nodes written by the road-map builder (car, verbosity 4, "en_US"), against walking the
// same path's points with a path cursor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/guidance/RouteDescription.h"
#include "engine/routing/Path.h"
#include "engine/routing/PathCursor.h"
#include "support/RoadMapBuilder.h"

namespace {

namespace access = com::kest::quor::access;
namespace guidance = com::kest::quor::guidance;
namespace ts = velmo::testsupport;

constexpr std::uint32_t kColumns = 501;
constexpr const char* kOptions = "vehicle=car|verbosity=4|locale=en_US|types=31011050";

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "route description bench: %s\n", what);
    std::exit(1);
}

std::string node(std::uint32_t i, std::uint32_t j) { return std::to_string(i) + "," + std::to_string(j); }

struct Fixture {
    Fixture() {
        ts::RoadGridOptions o;
        o.columns = kColumns;
        o.rows = 2;
        o.spacing = 50.0;
        // Cross-ordered, as the router's maps: the adjacency search is served through the edge index.
        maps = ts::RoadMapBuilder::grid(o).anchor(0x80000000u, 0x80000000u).map(ts::RoadMapOptions("grid").cross()).write(dir);
        const ts::RoadMapModel& m = maps.maps.front();
        if (db.addMap(m.path.c_str()) < 0) fail("the map does not open");
        // East, then across to the other row: every junction turns.
        std::uint32_t row = 0;
        for (std::uint32_t i = 0; i + 1 < kColumns; ++i) {
            path.addElement(access::ElementId{0, m.directed(node(i, row), node(i + 1, row)), 0}, access::Position::invalid,
                            access::Position::invalid, false, 0xFFFFFFFFu);
            path.addElement(access::ElementId{0, m.directed(node(i + 1, row), node(i + 1, 1 - row)), 0},
                            access::Position::invalid, access::Position::invalid, false, 0xFFFFFFFFu);
            row = 1 - row;
        }
        if (path.elementCount() != 1000) fail("the path is not 1000 elements long");
        guidance::RouteDescription d;
        d.build(path, true, kOptions);
        if (d.entries.size() != 1001 || d.textEntries.size() < 998) {
            std::fprintf(stderr, "%zu entries, %zu texts, first: %s, second: %s %s\n", d.entries.size(), d.textEntries.size(),
                         d.entries[0]->text.c_str(), d.entries[1]->junctionCode().c_str(), d.entries[1]->text.c_str());
            fail("the description is incomplete");
        }
    }
    ts::TempDir dir;
    ts::RoadMaps maps;
    access::Database db{1u << 22};
    access::Path path{&db};
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Path_Describe(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        guidance::RouteDescription d;
        d.build(f.path, true, kOptions);
        benchmark::DoNotOptimize(d.entries.size());
    }
}

void BM_Path_Walk(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        access::PathCursor cursor;
        std::uint64_t sum = 0;
        for (cursor.begin(f.path.elements(), f.path, f.path.elementsEnd()); cursor.isValid(); cursor.next()) {
            sum += cursor.currentPoint().x;
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_Path_Describe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Path_Walk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_Describe", "_Walk"); }
