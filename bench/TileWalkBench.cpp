// The depth-first tile walk (every type, the whole globe, a warm tile cache) over a generated map
// of four levels (85 tiles), against a plain recursive walk over the same quadtree held in memory
// that applies the same presence and minimum-size tests to precomputed tile sizes. Two further cases
// time the per-tile steps the cursor takes beside those tests: the cache lookup of each tile alone,
// and setTile onto each tile of the walk in walk order (cache lookup, recency step, own type list).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/TileCache.h"
#include "engine/access/TileCursor.h"
#include "engine/base/Map.h"
#include "support/MapImageWriter.h"
#include "support/QuadTreeGenerator.h"

namespace {

using namespace com::kest::quor::access;
namespace ts = velmo::testsupport;

constexpr unsigned kTypes = 6;

struct Fixture {
    ts::TempDir dir;
    ts::QuadTree tree;
    Database db{1u << 22};
    ExternFilter filter;
    // The reference's view: per tile its packed size, and the filter's minimum sizes.
    std::vector<std::uint32_t> sizes;
    std::vector<std::uint32_t> minimumSizes = std::vector<std::uint32_t>(kTypes, 0);

    Fixture() {
        ts::QuadTreeOptions o;
        o.levels = 3;
        o.typeCount = kTypes;
        o.ownTypes = [](const std::string& name) {
            return std::vector<unsigned>{static_cast<unsigned>(name.size() % kTypes), static_cast<unsigned>(name.back() % kTypes)};
        };
        tree = ts::generateQuadTree(o);
        const std::string path = dir.file("walk.kvdf");
        ts::writeMapFile(path, tree.bytes);
        if (db.addMap(path.c_str()) < 0) {
            std::fprintf(stderr, "the generated map did not load\n");
            std::exit(1);
        }
        for (const ts::QuadTile& t : tree.tiles) {
            sizes.push_back(packedTileSize(
                BoundingBoxRegion::withCorners(true, Position{t.lower.x, t.lower.y}, Position{t.upper.x, t.upper.y})));
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::uint32_t childSize(std::uint32_t size) { return size > 0x7FFFFFFu ? size - 0x8000000u : size >> 2; }

bool wanted(const ts::QuadTile& t, const std::vector<std::uint32_t>& m, std::uint32_t limit) {
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i] != 0xFFFFFFFFu && m[i] <= limit && t.presence[i]) return true;
    }
    return false;
}

std::size_t referenceWalk(const Fixture& f, int index) {
    const ts::QuadTile& t = f.tree.tiles[static_cast<std::size_t>(index)];
    const std::uint32_t b = f.sizes[static_cast<std::size_t>(index)];
    if (!wanted(t, f.minimumSizes, b)) return 0;
    std::size_t visited = 0;
    std::uint32_t smallest = t.ownTypes.empty() ? 0xFFFFFFFFu : f.minimumSizes[t.ownTypes[0]];
    for (unsigned k : t.ownTypes) smallest = f.minimumSizes[k] < smallest ? f.minimumSizes[k] : smallest;
    if (smallest < b) ++visited;
    if (wanted(t, f.minimumSizes, childSize(b))) {
        for (int c : t.children) {
            if (c >= 0) visited += referenceWalk(f, c);
        }
    }
    return visited;
}

std::size_t cursorWalk(TileCursor& cursor) {
    std::size_t visited = 0;
    for (cursor.beginWalk(); cursor.valid(); cursor.nextTile()) ++visited;
    return visited;
}

// A cursor for the state-0 walk over the fixture's map.
void prepareWalk(Fixture& f, TileCursor& cursor) {
    cursor.state().state = 0;
    cursor.filter().compile(f.db, f.filter, 255, cursor.state());
}

void BM_TileWalk_Cursor(benchmark::State& state) {
    Fixture& f = fixture();
    TileCursor cursor;
    prepareWalk(f, cursor);
    if (cursorWalk(cursor) != f.tree.tiles.size() || referenceWalk(f, 0) != f.tree.tiles.size()) {
        state.SkipWithError("the walks do not visit every tile");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(cursorWalk(cursor));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.tree.tiles.size()));
}

void BM_TileWalk_Reference(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(referenceWalk(f, 0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.tree.tiles.size()));
}

void BM_TileWalk_SetTileSteps(benchmark::State& state) {
    Fixture& f = fixture();
    TileCursor cursor;
    prepareWalk(f, cursor);
    std::vector<TilePosition> order;
    for (cursor.beginWalk(); cursor.valid(); cursor.nextTile()) order.push_back(cursor.position());
    if (order.size() != f.tree.tiles.size()) {
        state.SkipWithError("the walk does not visit every tile");
        return;
    }
    for (auto _ : state) {
        for (const TilePosition& p : order) cursor.setTile(p);
        benchmark::DoNotOptimize(cursor.ownTypes().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * order.size()));
}

void BM_TileWalk_CacheLookups(benchmark::State& state) {
    Fixture& f = fixture();
    const std::uint16_t index = Database::getActiveMap(&f.db, 0)->mapIndex();
    std::vector<TileKey> keys;
    for (const ts::QuadTile& t : f.tree.tiles) keys.push_back(TileKey{index, static_cast<std::uint32_t>(t.address)});
    TileCache& cache = TileCache::instance();
    for (auto _ : state) {
        for (const TileKey& k : keys) benchmark::DoNotOptimize(cache.get(k));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
}

BENCHMARK(BM_TileWalk_Cursor);
BENCHMARK(BM_TileWalk_Reference);
BENCHMARK(BM_TileWalk_SetTileSteps);
BENCHMARK(BM_TileWalk_CacheLookups);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_Cursor", "_Reference"); }
