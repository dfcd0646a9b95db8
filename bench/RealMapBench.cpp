// The engine on the converted Liechtenstein extract: route queries per second and settled nodes
// per second of the bidirectional router (walking profile, cost in metres) against a plain
// bidirectional Dijkstra over the same OSM ways in CSR form; car queries (the car profile, one-ways
// kept) in three bands of route length, under 3 km, 3 to 8 km and over 8 km, each against the same
// Dijkstra over the car ways, so that the cost is seen to grow with the searched area; and free-text geocoding queries per
// second against a linear scan that folds every name of the extract the same way and looks for the
// folded street. The peak of the process allocator's pool over the engine runs is reported as the
// counter pool_peak_bytes (the pool is 32 MiB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "base/MemoryFigures.h"
#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/base/NameMatching.h"
#include "engine/routing/BidirectionalRouter.h"
#include "realmap/OsmRoads.h"
#include "realmap/RouteSample.h"
#include "support/RoadGraphReference.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;

constexpr std::size_t kPairs = 50;
constexpr std::uint32_t kSeed = 4646;
// Car pairs are drawn from this many and kept up to kBandPairs per band of route length.
constexpr std::size_t kCarCandidates = 400;
constexpr std::size_t kBandPairs = 12;
constexpr double kBandLimits[] = {3000.0, 8000.0};
constexpr int kBands = 3;

// The arcs of the graph a traveller may take, as CSR: forward in travel direction, reversed turned
// round.
ts::CsrRoadGraph csrOf(const realmap::OsmRoads& roads, bool car) {
    ts::CsrRoadGraph g;
    const std::size_t n = roads.ids.size();
    g.typeCodes = {car ? "car" : "walk"};
    std::vector<std::vector<ts::CsrArcs::Arc>> forward(n), reversed(n);
    for (std::size_t u = 0; u < n; ++u) {
        for (const realmap::OsmArc& a : roads.arcs[u]) {
            // On foot every arc goes both ways.
            if (car && !(a.car && a.allowed)) continue;
            forward[u].push_back({a.to, 0, a.length});
            reversed[a.to].push_back({static_cast<std::uint32_t>(u), 0, a.length});
        }
    }
    auto pack = [n](const std::vector<std::vector<ts::CsrArcs::Arc>>& lists, ts::CsrArcs& arcs) {
        arcs.offsets.assign(n + 1, 0);
        for (std::size_t u = 0; u < n; ++u) arcs.offsets[u + 1] = arcs.offsets[u] + static_cast<std::uint32_t>(lists[u].size());
        arcs.arcs.reserve(arcs.offsets[n]);
        for (const auto& list : lists) arcs.arcs.insert(arcs.arcs.end(), list.begin(), list.end());
    };
    pack(forward, g.forward);
    pack(reversed, g.reversed);
    g.positions.resize(n);
    return g;
}

struct Fixture {
    realmap::OsmRoads roads;
    std::vector<realmap::NodePair> pairs;
    ts::CsrRoadGraph csr;
    ts::CsrRoadGraph carCsr;
    std::vector<realmap::NodePair> carBands[kBands];
    std::vector<std::string> queries;      // "<street> <number>, <city>"
    std::vector<std::string> queryStreets;  // the street of each, folded
    std::vector<std::string> names;         // every name of the extract, folded
    access::Database* db = nullptr;
    std::int64_t leastFree = 0;

    Fixture() {
        const ts::OsmExtract extract = ts::readOsmExtract(VELMO_OSM_EXTRACT);
        roads = realmap::OsmRoads::build(extract);
        pairs = realmap::samplePairs(roads, kPairs, kSeed);
        // The same arcs as CSR, on foot every arc both ways, by car the car ways with their one-ways.
        csr = csrOf(roads, false);
        carCsr = csrOf(roads, true);
        for (const realmap::NodePair& p : realmap::samplePairs(roads, kCarCandidates, kSeed)) {
            const double length = ts::bidirectionalDijkstra(carCsr, p.from, p.to, {1.0}).cost;
            if (length == ts::DijkstraResult::kUnreached) continue;
            const int band = length < kBandLimits[0] ? 0 : length < kBandLimits[1] ? 1 : 2;
            if (carBands[band].size() < kBandPairs) carBands[band].push_back(p);
        }
        std::set<std::string> all;
        auto fold = [](const std::string& s) {
            com::kest::base::KString folded;
            base::foldText(s, folded, 0);
            return std::string(folded);
        };
        for (const auto& [id, node] : extract.nodes) {
            const std::string& street = ts::OsmExtract::tag(node.tags, "addr:street");
            const std::string& number = ts::OsmExtract::tag(node.tags, "addr:housenumber");
            const std::string& city = ts::OsmExtract::tag(node.tags, "addr:city");
            if (!street.empty() && !number.empty()) {
                queries.push_back(street + " " + number + (city.empty() ? "" : ", " + city));
                queryStreets.push_back(fold(street));
            }
            for (const auto& [k, v] : node.tags) {
                if (k == "name" || k == "addr:street") all.insert(v);
            }
        }
        for (const ts::OsmWay& w : extract.ways) {
            for (const auto& [k, v] : w.tags) {
                if (k == "name" || k == "addr:street") all.insert(v);
            }
        }
        for (const std::string& s : all) names.push_back(fold(s));
        db = capi::createDatabase(1 << 23);
        if (db == nullptr || db->addMap(VELMO_REAL_MAP) < 0 || pairs.size() != kPairs || queries.empty()) std::abort();
        leastFree = com::kest::base::freeMemory();
    }
    void notePool() { leastFree = std::min(leastFree, com::kest::base::freeMemory()); }
    double poolPeak() const { return static_cast<double>(com::kest::base::totalMemory() - leastFree); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Fresh queries over the pairs in turn (clear, then start: a start after a result is an alternative).
void routeEngine(benchmark::State& state, const std::vector<realmap::NodePair>& pairs, const std::string& profile) {
    Fixture& f = fixture();
    if (pairs.empty()) {
        state.SkipWithError("no pair in this band");
        return;
    }
    routing::BidirectionalRouter router(*f.db);
    if (!router.context.configure(profile, false)) std::abort();
    std::size_t q = 0, settled = 0;
    for (auto _ : state) {
        const realmap::NodePair& p = pairs[q];
        router.clear();
        router.addStart(access::lonLatToEngine(f.roads.lon[p.from], f.roads.lat[p.from]), 0.0, 1.0, -1, false);
        router.addDestination(access::lonLatToEngine(f.roads.lon[p.to], f.roads.lat[p.to]), 0.0, 1.0, -1, false);
        router.start();
        // One expansion per step: the steps are the settled nodes.
        while (!router.isIdle()) {
            router.step();
            ++settled;
        }
        if (!router.hasResult()) state.SkipWithError("no route");
        f.notePool();
        q = (q + 1) % pairs.size();
    }
    state.counters["settled"] = benchmark::Counter(static_cast<double>(settled), benchmark::Counter::kIsRate);
    state.counters["pool_peak_bytes"] = f.poolPeak();
}

void routeReference(benchmark::State& state, const std::vector<realmap::NodePair>& pairs, const ts::CsrRoadGraph& csr) {
    if (pairs.empty()) {
        state.SkipWithError("no pair in this band");
        return;
    }
    std::size_t q = 0, settled = 0;
    for (auto _ : state) {
        const realmap::NodePair& p = pairs[q];
        const ts::BidirectionalResult r = ts::bidirectionalDijkstra(csr, p.from, p.to, {1.0});
        benchmark::DoNotOptimize(r.cost);
        settled += r.settled;
        q = (q + 1) % pairs.size();
    }
    state.counters["settled"] = benchmark::Counter(static_cast<double>(settled), benchmark::Counter::kIsRate);
}

void BM_Route_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    routeEngine(state, f.pairs, realmap::walkingProfile(f.roads));
}
BENCHMARK(BM_Route_Engine)->Unit(benchmark::kMillisecond);

void BM_Route_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    routeReference(state, f.pairs, f.csr);
}
BENCHMARK(BM_Route_Reference)->Unit(benchmark::kMillisecond);

// Band 0: car routes under 3 km, 1: 3 to 8 km, 2: over 8 km.
void BM_CarBand_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    routeEngine(state, f.carBands[state.range(0)], realmap::carProfile(f.roads));
    state.counters["pairs"] = static_cast<double>(f.carBands[state.range(0)].size());
}
BENCHMARK(BM_CarBand_Engine)->ArgName("band")->DenseRange(0, kBands - 1)->Unit(benchmark::kMillisecond);

void BM_CarBand_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    routeReference(state, f.carBands[state.range(0)], f.carCsr);
}
BENCHMARK(BM_CarBand_Reference)->ArgName("band")->DenseRange(0, kBands - 1)->Unit(benchmark::kMillisecond);

void BM_Geocode_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    QUOR_Geocoder* g = QUOR_geocoderNew(capi::databaseHandle(f.db));
    std::size_t q = 0, results = 0;
    for (auto _ : state) {
        results += static_cast<std::size_t>(QUOR_geocoderStart(g, f.queries[q].c_str(), "strategy=grep"));
        f.notePool();
        q = (q + 1) % f.queries.size();
    }
    QUOR_geocoderFree(g);
    if (results == 0) state.SkipWithError("no results");
    state.counters["pool_peak_bytes"] = f.poolPeak();
}
BENCHMARK(BM_Geocode_Engine)->Unit(benchmark::kMicrosecond);

void BM_Geocode_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    std::size_t q = 0, hits = 0;
    for (auto _ : state) {
        const std::string& street = f.queryStreets[q];
        for (const std::string& name : f.names) hits += name.find(street) != std::string::npos ? 1 : 0;
        q = (q + 1) % f.queries.size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Geocode_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("Engine", "Reference");
    reporter.compareCounter("Engine", "Reference", "settled");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
