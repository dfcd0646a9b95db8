// On the fixture town's large variant: the pattern strategies with one word, in queries per
// second, the words taken from names of points near the grid's centre. Grep against a reference that folds every name of the model's points and areas and
// every street name once per segment of its run (foldText, ASCII variant), finds the folded word
// by a byte substring search and keeps the first maxNum; Brudix with an order option against a
// reference over the model's points that keeps the nearest maxNum within the distance by the
// model's plain metre distances.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Geocoder.h"
#include "support/GeocodingTown.h"
#include "support/NameIndexMaps.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;
using com::kest::base::KString;

constexpr std::int32_t kMaxNum = 10;
constexpr double kOrderDistance = 3000.0;

struct Fixture {
    ts::TempDir dir;
    access::Database database{0};
    ts::LargeGeocodingTown large;
    std::vector<std::string> words;  // four letters of points' names, folded
    double centre = 0.0;             // the order option's reference, metres east and north

    Fixture() : large(ts::writeLargeGeocodingTown(dir)) {
        if (database.addMap(large.grid.path.c_str()) < 0) std::abort();
        const std::vector<std::string> poiNames = ts::generateNames(ts::kLargeTownPois, 41);
        KString folded;
        // Points of interest around the grid's centre (the k-th lies at column k % 200 and row
        // k / 200 of its own lattice), so that the ordered search finds them within the distance.
        for (std::size_t row = 45; row < 55; ++row) {
            for (std::size_t column = 95; column < 105; column += 2) {
                base::foldText(poiNames[row * 200 + column], folded, 0xFFFFFFFFu);
                if (folded.size() >= 6) words.emplace_back(folded.substr(1, 4));
            }
        }
        centre = (ts::kLargeTownNodes - 1) * 100.0 / 2;
    }
    std::string orderOption() const {
        const ts::TilePoint p = large.grid.at(centre, centre);
        char text[96];
        std::snprintf(text, sizeof text, "[order=distance,%.12f,%.12f,%.0f] ", p.x / 4294967295.0 * 360.0 - 180.0,
                      p.y / 4294967295.0 * 180.0 - 90.0, kOrderDistance);
        return text;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void runEngine(benchmark::State& state, std::int32_t strategy, const std::string& prefix) {
    Fixture& f = fixture();
    geo::Geocoder geocoder;
    geo::SearchConfig config(&f.database);
    geo::Geocoder::Results results;
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        config.strategy = strategy;
        config.maxNum = kMaxNum;
        found += static_cast<std::size_t>(geocoder.search(&results, KString((prefix + f.words[i]).c_str()), &config));
        i = (i + 1) % f.words.size();
    }
    if (found == 0) state.SkipWithError("no query found anything");
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

bool holds(const std::vector<std::pair<std::string, std::string>>& names, const std::string& word, KString& folded) {
    for (const auto& [type, text] : names) {
        base::foldText(text, folded, 0xFFFFFFFFu);
        if (std::string_view(folded).find(word) != std::string_view::npos) return true;
    }
    return false;
}

void BM_Grep_Engine(benchmark::State& state) { runEngine(state, geo::Grep, ""); }
BENCHMARK(BM_Grep_Engine);

void BM_Grep_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    const ts::LargeGridContent& c = f.large.content;
    KString folded;
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const std::string& word = f.words[i];
        std::size_t kept = 0;
        for (std::size_t s = 0; s < c.streetNames.size() && kept < kMaxNum; ++s) {
            for (std::uint32_t k = 0; k < c.segmentsPerStreet && kept < kMaxNum; ++k) {
                base::foldText(c.streetNames[s], folded, 0xFFFFFFFFu);
                if (std::string_view(folded).find(word) != std::string_view::npos) ++kept;
            }
        }
        for (const auto& p : c.points) {
            if (kept >= kMaxNum) break;
            if (holds(p.names, word, folded)) ++kept;
        }
        for (const auto& a : c.areas) {
            if (kept >= kMaxNum) break;
            if (holds(a.names, word, folded)) ++kept;
        }
        found += kept;
        i = (i + 1) % f.words.size();
    }
    if (found == 0) state.SkipWithError("no query found anything");
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Grep_Reference);

void BM_BrudixOrdered_Engine(benchmark::State& state) { runEngine(state, geo::Brudix, fixture().orderOption()); }
BENCHMARK(BM_BrudixOrdered_Engine);

void BM_BrudixOrdered_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    const ts::LargeGridContent& c = f.large.content;
    KString folded;
    std::vector<double> distances;
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const std::string& word = f.words[i];
        distances.clear();
        for (const auto& p : c.points) {
            const double d = std::hypot(p.east - f.centre, p.north - f.centre);
            if (d <= kOrderDistance && holds(p.names, word, folded)) distances.push_back(d);
        }
        const std::size_t keep = std::min<std::size_t>(distances.size(), kMaxNum);
        std::partial_sort(distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(keep), distances.end());
        found += keep;
        i = (i + 1) % f.words.size();
    }
    if (found == 0) state.SkipWithError("no query found anything");
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BrudixOrdered_Reference);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Engine", "Reference"); }
