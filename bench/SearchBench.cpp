// The searches over a generated map of 10^5 elements of all kinds (a tree of 85 tiles, about 19 km
// by 10 km, so that a 1 km circle holds some hundreds of points), the tiles decoded beforehand and
// held in the cache:
// - an ordered point search within 1 km taking every result, around a cycle of seeded positions,
//   against a brute-force scan of the generator's point positions (the packed distance of each,
//   those within the radius sorted); each iteration is one query of either;
// - a full edge search in both directions, against a scan of the model's edge list that visits
//   each edge (node record) twice and reads its two ends (it reads no bits and tests no filter).
// Both sides are checked to agree on the counts before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/TileCache.h"
#include "support/MapFixture.h"
#include "support/TileMapGenerator.h"

namespace {

using namespace com::kest::quor::access;
namespace ts = velmo::testsupport;

constexpr double kRadius = 1000.0;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "search benchmark: %s\n", what);
    std::exit(1);
}

ts::GeneratedMap generate() {
    ts::GeneratorOptions o;
    o.bitSize = 11;
    o.positions = true;
    o.shapes = "Point,LineString,LinearRing";
    return ts::generateTileMap(o);
}

struct Fixture {
    ts::TempDir dir;
    ts::GeneratedMap generated = generate();
    Database db{0};
    std::vector<Position> queries;
    std::size_t edges = 0;

    Fixture() {
        const std::string path = dir.file("search.kvdf");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(generated.bytes.data()), static_cast<std::streamsize>(generated.bytes.size()));
        if (db.addMap(path.c_str()) < 0) fail("the generated map does not load");
        TileCache::instance().addBudget(TileCache::kLargestBudgetStep);
        const ts::TileModel& root = generated.model().tiles[0];
        // Seeded positions at least 1.5 km inside the root (2 km is about 214,000 x units here).
        std::uint32_t s = 5;
        auto draw = [&s](std::uint32_t lo, std::uint32_t hi) {
            s = s * 1664525u + 1013904223u;
            return lo + (s >> 4) % (hi - lo);
        };
        for (int i = 0; i < 64; ++i) {
            queries.push_back(Position{draw(root.lower.x + 250000, root.upper.x - 250000),
                                       draw(root.lower.y + 330000, root.upper.y - 330000)});
        }
        // The edges: one per node record, from the position before it.
        for (const ts::TileModel& t : generated.model().tiles) {
            if (!t.edgeFirst.empty()) edges += t.edgePoints.size() - (t.edgeFirst.size() - 1);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::size_t searchAround(PointSearch& s, Fixture& f, const Position& at) {
    std::size_t n = 0;
    for (bool ok = s.beginOrderedByDistance(f.db, ExternFilter(), at, kRadius, 0); ok; ok = s.valid != 0) {
        benchmark::DoNotOptimize(s.cursor.current);
        ++n;
        s.next();
    }
    return n;
}

std::size_t scanAround(const Fixture& f, const Position& at, std::vector<PackedDistance>& found) {
    const PackedDistance limit = radiusDistance(kRadius);
    found.clear();
    for (const ts::TileModel& t : f.generated.model().tiles) {
        for (const ts::TilePoint& q : t.poiPositions) {
            const Position p{q.x, q.y};
            const PackedDistance d = packedDistanceAdd(packedDistanceX(p, at), packedDistanceY(p, at));
            if (d <= limit) found.push_back(d);
        }
    }
    std::sort(found.begin(), found.end());
    return found.size();
}

std::size_t walkEdges(PolylineSearch& s, Fixture& f) {
    std::size_t n = 0;
    for (bool ok = s.begin(f.db, ExternFilter()); ok; ok = s.valid != 0) {
        benchmark::DoNotOptimize(s.segmentEnd);
        ++n;
        s.next();
    }
    return n;
}

// Each edge (a node record: the segment from the position before it to its node) twice.
std::size_t scanEdges(const Fixture& f) {
    std::size_t n = 0;
    std::uint64_t sum = 0;
    for (const ts::TileModel& t : f.generated.model().tiles) {
        for (std::size_t e = 0; e + 1 < t.edgeFirst.size(); ++e) {
            for (std::uint32_t i = t.edgeFirst[e] + 1; i < t.edgeFirst[e + 1]; ++i) {
                for (int visit = 0; visit < 2; ++visit) {
                    const ts::TilePoint& from = t.edgePoints[visit == 0 ? i - 1 : i];
                    const ts::TilePoint& to = t.edgePoints[visit == 0 ? i : i - 1];
                    sum += (from.x ^ to.y) + (to.x ^ from.y);
                    ++n;
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    return n;
}

void BM_OrderedPoints_Search(benchmark::State& state) {
    Fixture& f = fixture();
    PointSearch s;
    std::vector<PackedDistance> found;
    std::size_t results = 0;
    for (const Position& q : f.queries) {
        const std::size_t n = searchAround(s, f, q);
        if (n != scanAround(f, q, found) || n < 100) {
            state.SkipWithError("the search and the scan disagree, or the circle holds too few points");
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) results += searchAround(s, f, f.queries[i++ % f.queries.size()]);
    state.SetItemsProcessed(static_cast<std::int64_t>(results));
}

void BM_OrderedPoints_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<PackedDistance> found;
    std::size_t results = 0;
    std::size_t i = 0;
    for (auto _ : state) results += scanAround(f, f.queries[i++ % f.queries.size()], found);
    state.SetItemsProcessed(static_cast<std::int64_t>(results));
}

void BM_EdgeScan_Search(benchmark::State& state) {
    Fixture& f = fixture();
    PolylineSearch s;
    if (walkEdges(s, f) != 2 * f.edges || scanEdges(f) != 2 * f.edges) {
        state.SkipWithError("the walk does not visit every edge both ways");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(walkEdges(s, f));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 2 * f.edges));
}

void BM_EdgeScan_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(scanEdges(f));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 2 * f.edges));
}

BENCHMARK(BM_OrderedPoints_Search)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderedPoints_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EdgeScan_Search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgeScan_Reference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_Search", "_Reference"); }
