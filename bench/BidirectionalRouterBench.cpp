// One fresh route query through the bidirectional router (clear, the two points, start, step until
// idle, the result path: a start after a result would compute an alternative) on a 317 x 317 road
// grid corner to corner and on a corridor of about 10^5 segments end to end, each
// map cross-ordered and held whole in the tile cache, against references over an in-memory
// compressed copy of the same graph: a plain Dijkstra from the same start node (settled nodes per
// second) and a bidirectional Dijkstra (time per query and the optimum cost). Figures: the rate
// ratio, the time ratio, the route's cost over the optimum, and the memory the router holds per
// settled node beside the reference's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PoolSkip.h"
#include "RatioReporter.h"
#include "base/MemoryFigures.h"
#include "engine/access/Database.h"
#include "engine/access/TileCache.h"
#include "engine/routing/BidirectionalRouter.h"
#include "support/RoadGraphReference.h"
#include "support/RoadMapBuilder.h"

namespace {

namespace routing = com::kest::quor::routing;
namespace access = com::kest::quor::access;
namespace ts = velmo::testsupport;

constexpr double kSpeed = 1.0;
constexpr double kOffroadSpeed = 0.1;
constexpr const char* kProfile = "offroad=0.1|tc=31011050,v=1";

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bidirectional router bench: %s\n", what);
    std::exit(1);
}

ts::RoadGridOptions squareGrid() {
    ts::RoadGridOptions o;
    o.columns = 317;
    o.rows = 317;
    o.spacing = 50.0;
    o.lengthSeed = 7;
    return o;
}

// Both maps in one folder for the whole run: a map written again has the same path, so the same map
// index and the same tiles, and the cache keeps serving them.
ts::TempDir& mapFolder() {
    static ts::TempDir dir;
    return dir;
}

// The map of one graph, written once; the router's side and the references' side are made in
// turn, never both at once: the process allocator's heap is small, as on the devices the library
// serves, and the references' arrays alone take most of it.
struct Graph {
    explicit Graph(int shape)
        : kind(shape),
          grid(ts::writeLargeRoadGrid(mapFolder(), kind == 0 ? "grid" : "corridor",
                                      kind == 0 ? squareGrid() : ts::corridorOptions(100000), 0x80000000u,
                                      0x80000000u, 256, true)) {
        const ts::RoadGridOptions& o = grid.options;
        // Corner to corner on the grid, end to end along the corridor's middle row.
        if (kind == 0) {
            from = 0;
            to = o.columns * o.rows - 1;
        } else {
            from = (o.rows / 2) * o.columns;
            to = from + o.columns - 1;
        }
    }
    ts::TilePoint node(std::uint32_t n) const { return grid.node(n % grid.options.columns, n / grid.options.columns); }

    int kind;
    ts::LargeRoadGrid grid;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

struct RouterSide {
    explicit RouterSide(const Graph& g) : from(g.node(g.from)), to(g.node(g.to)) {
        if (db.addMap(g.grid.path.c_str()) < 0) fail("the map does not open");
        router = std::make_unique<routing::BidirectionalRouter>(db);
        if (!router->context.configure(kProfile, false)) fail("the profile does not read");
        // A first query fills the tile cache.
        if (route() == 0) fail("no route");
    }

    // Settled nodes of both sides of a fresh query.
    std::size_t route() {
        router->clear();
        if (!router->addStart(access::Position{from.x, from.y}, 0.0, 1.0, -1, false) ||
            !router->addDestination(access::Position{to.x, to.y}, 0.0, 1.0, -1, false)) {
            fail("the points are refused");
        }
        router->start();
        while (!router->isIdle()) router->step();
        if (!router->hasResult()) return 0;
        benchmark::DoNotOptimize(router->resultPath().elementCount());
        return router->forwardSide.expansions + router->backwardSide.expansions;
    }

    // By the engine's decoded lengths of the path's elements, links at the offroad speed.
    double routeCost() {
        access::Path& path = router->resultPath();
        double cost = 0.0;
        for (const access::PathElement* e = path.elements(); e != path.elementsEnd(); ++e) {
            const double length = path.elementRef(*e).length();
            cost += e->element.number != 0 ? length / kSpeed : length / kOffroadSpeed;
        }
        return cost;
    }

    // What the router holds: both sides' pool blocks, their open heaps, the result path. The
    // visited sets link through the nodes themselves.
    double bytes() {
        double total = 0.0;
        for (const routing::ForwardRouter* side : {&router->forwardSide, &router->backwardSide}) {
            const std::size_t blocks = (side->nodeCount() + 511) / 512;
            total += static_cast<double>(blocks * 512 * sizeof(routing::RouteNode));
            total += static_cast<double>(side->open.capacity() * sizeof(routing::RouteNode*));
        }
        total += static_cast<double>(router->resultPath().elementCount() * sizeof(access::PathElement));
        return total;
    }

    ts::TilePoint from;
    ts::TilePoint to;
    // The cache holds the whole map.
    access::Database db{1u << 24};
    std::unique_ptr<routing::BidirectionalRouter> router;
};

struct ReferenceSide {
    explicit ReferenceSide(const Graph& g) : graph(ts::CsrRoadGraph::fromGrid(g.grid)) {}

    // Both arc sets, distances and settled flags, and a heap bound of one entry per arc.
    double bytes() const {
        double total = 0.0;
        for (const ts::CsrArcs* arcs : {&graph.forward, &graph.reversed}) {
            total += static_cast<double>(arcs->offsets.size() * sizeof(std::uint32_t) +
                                         arcs->arcs.size() * sizeof(ts::CsrArcs::Arc));
        }
        total += static_cast<double>(graph.nodeCount() * (sizeof(double) + 1));
        total += static_cast<double>(graph.forward.arcs.size() * (sizeof(double) + sizeof(std::uint32_t)));
        return total;
    }

    ts::CsrRoadGraph graph;
};

// A closed database's tiles stay in the cache until later requests purge them, 30 % of the budget
// at a time: they go at once here, so that the references' arrays find the pool free.
void dropCachedTiles() {
    access::TileCache& cache = access::TileCache::instance();
    for (std::uint32_t before = ~0u; access::decodedTileBytes > cache.budget() && access::decodedTileBytes < before;) {
        before = access::decodedTileBytes;
        cache.purge();
    }
}

struct Fixture {
    std::unique_ptr<Graph> graph;
    std::unique_ptr<RouterSide> router;
    std::unique_ptr<ReferenceSide> reference;

    Graph& of(int kind) {
        if (graph == nullptr || graph->kind != kind) {
            router.reset();
            reference.reset();
            dropCachedTiles();
            graph.reset();
            graph = std::make_unique<Graph>(kind);
        }
        return *graph;
    }
    RouterSide& routerFor(int kind) {
        Graph& g = of(kind);
        reference.reset();
        if (router == nullptr) router = std::make_unique<RouterSide>(g);
        return *router;
    }
    ReferenceSide& referenceFor(int kind) {
        Graph& g = of(kind);
        router.reset();
        dropCachedTiles();
        if (reference == nullptr) reference = std::make_unique<ReferenceSide>(g);
        return *reference;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void queryRouter(benchmark::State& state) {
    RouterSide& f = fixture().routerFor(static_cast<int>(state.range(0)));
    const double freeBefore = static_cast<double>(com::kest::base::freeMemory());
    std::size_t settled = 0;
    std::size_t last = 0;
    for (auto _ : state) {
        last = f.route();
        settled += last;
    }
    const double freeAfter = static_cast<double>(com::kest::base::freeMemory());
    state.counters["settled"] = benchmark::Counter(static_cast<double>(settled), benchmark::Counter::kIsRate);
    state.counters["cost"] = f.routeCost();
    state.counters["bytes_per_node"] = f.bytes() / static_cast<double>(last);
    state.counters["total_memory"] = static_cast<double>(com::kest::base::totalMemory());
    state.counters["free_before"] = freeBefore;
    state.counters["free_after"] = freeAfter;
}
void dropAll() {
    fixture().router.reset();
    fixture().reference.reset();
    dropCachedTiles();
}

void BM_Query_Router(benchmark::State& state) { velmo_bench::skipWhenPoolFull(state, [&] { queryRouter(state); }, dropAll); }

void queryDijkstra(benchmark::State& state) {
    const Graph& g = fixture().of(static_cast<int>(state.range(0)));
    ReferenceSide& f = fixture().referenceFor(g.kind);
    std::size_t settled = 0;
    for (auto _ : state) {
        const ts::DijkstraResult r = ts::plainDijkstra(f.graph.forward, g.from, {kSpeed});
        settled += r.settled;
        benchmark::DoNotOptimize(r.distance.data());
    }
    state.counters["settled"] = benchmark::Counter(static_cast<double>(settled), benchmark::Counter::kIsRate);
    state.counters["bytes_per_node"] = f.bytes() / static_cast<double>(f.graph.nodeCount());
}
void BM_Query_Dijkstra(benchmark::State& state) { velmo_bench::skipWhenPoolFull(state, [&] { queryDijkstra(state); }, dropAll); }

void queryBidirectional(benchmark::State& state) {
    const Graph& g = fixture().of(static_cast<int>(state.range(0)));
    ReferenceSide& f = fixture().referenceFor(g.kind);
    ts::BidirectionalResult r;
    for (auto _ : state) {
        r = ts::bidirectionalDijkstra(f.graph, g.from, g.to, {kSpeed});
        benchmark::DoNotOptimize(r.cost);
    }
    state.counters["cost"] = r.cost;
    state.counters["settled_per_query"] = static_cast<double>(r.settled);
}
void BM_Query_Bidirectional(benchmark::State& state) {
    velmo_bench::skipWhenPoolFull(state, [&] { queryBidirectional(state); }, dropAll);
}

// The references first, the larger graph first, while the heap is still whole (each graph's map is
// written again for its router); a router query takes a second or more.
BENCHMARK(BM_Query_Dijkstra)->ArgName("corridor")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Query_Bidirectional)->ArgName("corridor")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Query_Dijkstra)->ArgName("corridor")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Query_Bidirectional)->ArgName("corridor")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Query_Router)->ArgName("corridor")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Query_Router)->ArgName("corridor")->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("_Router", "_Bidirectional");
    reporter.compareCounter("_Router", "_Dijkstra", "settled").compareCounter("_Router", "_Bidirectional", "cost");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
