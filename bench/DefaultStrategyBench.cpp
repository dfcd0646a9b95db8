// Free-text geocoding on a town of generated street names: queries per second of the default
// strategy and of Auto through Geocoder::search, each against a reference that folds the query's
// words and scans every street and settlement name of the town's model, folded the same way, for
// names beginning with a folded word.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Geocoder.h"
#include "engine/geo/SearchConfig.h"
#include "support/NameIndexMaps.h"
#include "support/RoadMapBuilder.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;
using com::kest::base::KString;

constexpr std::size_t kQueries = 40;

// A town of 600 streets in 30 rows of 20, each a 200 m piece with a house number at its middle,
// and a settlement every 1 km, written with the name-to-feature index the default strategy reads
// (the large variant is written without one).
constexpr int kRows = 30;
constexpr int kPerRow = 20;

struct Fixture {
    ts::TempDir dir;
    access::Database database{0};
    std::vector<std::string> queries;      // "street number, city" from the model
    std::vector<std::string> foldedNames;  // every street and settlement name, folded

    Fixture() {
        const std::vector<std::string> streets = ts::generateNames(kRows * kPerRow, 40);
        ts::RoadMapBuilder b;
        b.cellSize(10, 10);
        std::vector<std::pair<std::string, std::string>> houses;  // street, number
        for (int j = 0; j < kRows; ++j) {
            for (int i = 0; i < kPerRow; ++i) {
                const std::string& street = streets[static_cast<std::size_t>(j * kPerRow + i)];
                const std::string id = std::to_string(j) + "_" + std::to_string(i);
                const double west = i * 250.0, north = j * 250.0;
                b.place("s" + id, west, north).place("e" + id, west + 200.0, north);
                b.straight("s" + id + "-e" + id, "tc=31011070; street=" + street + "; maps=T");
                const std::string number = std::to_string(1 + 2 * i);
                b.place("h" + id, west + 100.0, north + 10.0).poi("h" + id, "tc=2353000; street=" + street + "; name:Hausnummer=" + number + "; maps=T");
                houses.push_back({street, number});
            }
        }
        std::vector<std::string> settlements;
        for (int y = 0; y < kRows * 250; y += 1000) {
            for (int x = 0; x < kPerRow * 250; x += 1000) {
                const std::string name = "Ort " + std::to_string(settlements.size());
                const std::string id = "o" + std::to_string(settlements.size());
                b.place(id, x + 125.0, y + 125.0).poi(id, std::string(settlements.size() % 2 == 0 ? "tc=71010830" : "tc=71010860") + "; name:Stadtname=" + name + "; maps=T");
                settlements.push_back(name);
            }
        }
        b.map(ts::RoadMapOptions("T").groups("country=Deutschland").nameFeatures());
        const ts::RoadMaps maps = b.write(dir);
        if (database.addMap(maps.maps.at(0).path.c_str()) < 0) std::abort();
        database.setLocale("de");
        for (std::size_t i = 0; i < kQueries; ++i) {
            const auto& [street, number] = houses[(i * 7919) % houses.size()];
            queries.push_back(street + " " + number + ", " + settlements[(i * 13) % settlements.size()]);
        }
        KString folded;
        for (const std::string& name : streets) {
            com::kest::quor::base::foldText(name, folded, 0xFFFFFFFFu);
            foldedNames.emplace_back(folded);
        }
        for (const std::string& name : settlements) {
            com::kest::quor::base::foldText(name, folded, 0xFFFFFFFFu);
            foldedNames.emplace_back(folded);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void geocode(benchmark::State& state, std::int32_t strategy) {
    Fixture& f = fixture();
    geo::Geocoder geocoder;
    geo::Geocoder::Results results;
    std::size_t q = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        geo::SearchConfig config(&f.database);
        config.strategy = strategy;
        found += geocoder.search(&results, KString(f.queries[q].c_str()), &config) > 0 ? 1 : 0;
        q = (q + 1) % f.queries.size();
    }
    // Every query names a street of the model.
    if (found != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a query found nothing");
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GeocodeDefault_Engine(benchmark::State& state) { geocode(state, geo::PrecompiledUnique); }
BENCHMARK(BM_GeocodeDefault_Engine)->Unit(benchmark::kMillisecond);
void BM_GeocodeAuto_Engine(benchmark::State& state) { geocode(state, geo::Auto); }
BENCHMARK(BM_GeocodeAuto_Engine)->Unit(benchmark::kMillisecond);

void scanNames(benchmark::State& state) {
    Fixture& f = fixture();
    std::size_t q = 0;
    std::size_t found = 0;
    KString word;
    for (auto _ : state) {
        std::size_t matches = 0;
        std::size_t from = 0;
        const std::string& query = f.queries[q];
        while (from < query.size()) {
            std::size_t to = query.find_first_of(" ,", from);
            if (to == std::string::npos) to = query.size();
            com::kest::quor::base::foldText(std::string_view(query).substr(from, to - from), word, 0xFFFFFFFFu);
            if (!word.empty()) {
                for (const std::string& name : f.foldedNames) {
                    if (name.compare(0, word.size(), word.c_str(), word.size()) == 0) ++matches;
                }
            }
            from = to + 1;
        }
        found += matches != 0 ? 1 : 0;
        q = (q + 1) % f.queries.size();
    }
    if (found != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a reference scan found nothing");
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GeocodeDefault_Reference(benchmark::State& state) { scanNames(state); }
BENCHMARK(BM_GeocodeDefault_Reference)->Unit(benchmark::kMillisecond);
void BM_GeocodeAuto_Reference(benchmark::State& state) { scanNames(state); }
BENCHMARK(BM_GeocodeAuto_Reference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("Engine", "Reference");
    reporter.compareCounter("Engine", "Reference", "queries/s");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
