// One forward side without targets settling every node of a 224 x 224 road grid (about 10^5
// segments, two-way, seeded stored lengths) from a corner, against a plain Dijkstra over an
// in-memory compressed copy of the same graph; with the map's tile edge index ("Order.edge" =
// "cross") and without. The figure is settled nodes per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PoolSkip.h"
#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/routing/ForwardRouter.h"
#include "engine/routing/PreviousRouteElements.h"
#include "engine/routing/RouteContext.h"
#include "support/RoadGraphReference.h"
#include "support/RoadMapBuilder.h"

namespace {

namespace routing = com::kest::quor::routing;
namespace access = com::kest::quor::access;
namespace ts = velmo::testsupport;

constexpr std::uint32_t kSide = 224;
constexpr double kSpeed = 10.0;

ts::RoadGridOptions gridOptions() {
    ts::RoadGridOptions o;
    o.columns = kSide;
    o.rows = kSide;
    o.spacing = 50.0;
    o.lengthSeed = 7;
    return o;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "router bench: %s\n", what);
    std::exit(1);
}

// Both maps in one folder for the whole run: a map written again has the same path, so the same map
// index and the same tiles, and the cache keeps serving them.
ts::TempDir& mapFolder() {
    static ts::TempDir dir;
    return dir;
}

struct Fixture {
    explicit Fixture(bool crossOrdered)
        : cross(crossOrdered),
          grid(ts::writeLargeRoadGrid(mapFolder(), cross ? "cross" : "plain", gridOptions(), 0x80000000u, 0x80000000u,
                                      256, cross)),
          graph(ts::CsrRoadGraph::fromGrid(grid)) {
        if (db.addMap(grid.path.c_str()) < 0) fail("the grid map does not open");
        if (!context.configure("tc=31011050,v=10", false)) fail("the profile does not read");
        const ts::TilePoint corner = grid.node(0, 0);
        if (!side.addOrigin(access::Position{corner.x, corner.y}, 0.0, 1.0, -1, false)) fail("no origin");
        // A first run fills the tile cache and checks both settle the same nodes.
        if (settle() != graph.nodeCount() || reference().settled != graph.nodeCount()) {
            fail("the side and the reference settle different numbers of nodes");
        }
    }
    std::size_t settle() {
        side.restart();
        side.begin();
        while (side.isActive()) side.step();
        return side.expansions;
    }
    ts::DijkstraResult reference() const { return ts::plainDijkstra(graph.forward, 0, {kSpeed}); }

    bool cross;
    ts::LargeRoadGrid grid;
    ts::CsrRoadGraph graph;
    // The cache holds the whole map, and drops the other map's tiles as it fills.
    access::Database db{1u << 24};
    routing::RouteContext context{db};
    routing::PreviousRouteElements previous;
    routing::ForwardRouter side{db, context, previous};
};

// One map at a time: the process allocator's heap is small, as on the devices the library serves.
Fixture& fixture(bool cross) {
    static std::unique_ptr<Fixture> current;
    if (current == nullptr || current->cross != cross) {
        current.reset();
        current = std::make_unique<Fixture>(cross);
    }
    return *current;
}

void BM_Settle_Router(benchmark::State& state) {
    velmo_bench::skipWhenPoolFull(state, [&] {
        Fixture& f = fixture(state.range(0) != 0);
        std::size_t settled = 0;
        for (auto _ : state) settled += f.settle();
        state.counters["nodes"] = benchmark::Counter(static_cast<double>(settled), benchmark::Counter::kIsRate);
    });
}

void BM_Settle_Reference(benchmark::State& state) {
    velmo_bench::skipWhenPoolFull(state, [&] {
        Fixture& f = fixture(state.range(0) != 0);
        std::size_t settled = 0;
        for (auto _ : state) {
            const ts::DijkstraResult r = f.reference();
            settled += r.settled;
            benchmark::DoNotOptimize(r.distance.data());
        }
        state.counters["nodes"] = benchmark::Counter(static_cast<double>(settled), benchmark::Counter::kIsRate);
    });
}

// In this order, so each map is written once.
BENCHMARK(BM_Settle_Router)->ArgName("cross")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Settle_Reference)->ArgName("cross")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Settle_Router)->ArgName("cross")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Settle_Reference)->ArgName("cross")->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "_Router", "_Reference"); }
