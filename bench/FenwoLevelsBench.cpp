// On the fixture town's large variant: the city, street and POI levels of the structured entry,
// in queries per second, each warm (the same parent every query, so the level's cache stands) and
// cold (two parents in turn, so every query rebuilds it), against a reference that scans the
// level's candidate names from the model (settlement, street or POI names) with the folded
// comparison in prefix mode and keeps the first maxNum.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/FoldedNameOrder.h"
#include "engine/geo/Geocoder.h"
#include "support/GeocodingTown.h"
#include "support/NameIndexMaps.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;
using com::kest::base::KString;

constexpr std::int32_t kMaxNum = 10;

std::string field(const geo::Address& a, const char* key) {
    const auto it = a.extraFields.find(KString(key));
    return it == a.extraFields.end() ? std::string() : std::string(it->second);
}

struct Fixture {
    ts::TempDir dir;
    access::Database database{0};
    ts::LargeGeocodingTown large;
    geo::Geocoder geocoder;
    std::string country;
    std::string state;
    std::string cities[2];  // the two largest places
    std::vector<std::string> placeWords;
    std::vector<std::string> streetWords;
    std::vector<std::string> poiWords;
    std::vector<std::string> settlementNames;
    std::vector<std::string> poiNames;

    Fixture() : large(ts::writeLargeGeocodingTown(dir)) {
        if (database.addMap(large.grid.path.c_str()) < 0) std::abort();
        country = context(run("[output=country]"), 0);
        state = context(run("[output=state]"), 0);
        const geo::Geocoder::Results places = run("[output=city][context=" + country + "]", 2);
        cities[0] = context(places, 0);
        cities[1] = context(places, 1);
        for (const auto& p : large.content.points) {
            for (const auto& [type, text] : p.names) {
                if (type == "Stadtname") settlementNames.push_back(text);
                if (type == "Name") poiNames.push_back(text);
            }
        }
        // Place names are "Ort" and a number; the city level answers only texts without a digit.
        for (const char* w : {"Ort", "or", "O", "ORT"}) placeWords.emplace_back(w);
        KString folded;
        for (std::size_t k = 0; k < 40; ++k) {
            base::foldText(large.content.streetNames[k * 97 % large.content.streetNames.size()], folded, 0xFFFFFFFFu);
            if (folded.size() >= 4) streetWords.emplace_back(folded.substr(0, 4));
            base::foldText(poiNames[k * 331 % poiNames.size()], folded, 0xFFFFFFFFu);
            if (folded.size() >= 4) poiWords.emplace_back(folded.substr(0, 4));
        }
    }
    geo::Geocoder::Results run(const std::string& query, std::int32_t maxNum = kMaxNum) {
        geo::SearchConfig config(&database);
        config.strategy = geo::Fenwo;
        config.maxNum = maxNum;
        geo::Geocoder::Results results;
        geocoder.search(&results, KString(query.c_str()), &config);
        return results;
    }
    static std::string context(const geo::Geocoder::Results& r, std::size_t i) {
        if (r.size() <= i) std::abort();
        return field(r[i], "context");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Queries of the words with the level's output and a parent context; cold alternates two parents.
void runLevel(benchmark::State& state, const char* output, const std::vector<std::string>& words, const std::string& first,
              const std::string& second) {
    Fixture& f = fixture();
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const std::string& parent = i % 2 == 0 ? first : second;
        found += f.run(words[i % words.size()] + " [output=" + output + "][context=" + parent + "]").size();
        ++i;
    }
    if (found == 0) state.SkipWithError("no query found anything");
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The first maxNum names of the list equivalent to the word in prefix mode.
void runReference(benchmark::State& state, const std::vector<std::string>& names, const std::vector<std::string>& words) {
    KString folded;
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        base::foldText(words[i % words.size()], folded, 0xFFFFFFFFu);
        std::size_t kept = 0;
        for (std::size_t n = 0; n < names.size() && kept < static_cast<std::size_t>(kMaxNum); ++n) {
            if (geo::compareNamesFolded(names[n], folded, true) == 0) ++kept;
        }
        found += kept;
        ++i;
    }
    if (found == 0) state.SkipWithError("no query found anything");
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CityWarm_Engine(benchmark::State& s) { runLevel(s, "city", fixture().placeWords, fixture().country, fixture().country); }
void BM_CityCold_Engine(benchmark::State& s) { runLevel(s, "city", fixture().placeWords, fixture().country, fixture().state); }
void BM_CityWarm_Reference(benchmark::State& s) { runReference(s, fixture().settlementNames, fixture().placeWords); }
void BM_CityCold_Reference(benchmark::State& s) { runReference(s, fixture().settlementNames, fixture().placeWords); }
void BM_StreetWarm_Engine(benchmark::State& s) { runLevel(s, "street", fixture().streetWords, fixture().cities[0], fixture().cities[0]); }
void BM_StreetCold_Engine(benchmark::State& s) { runLevel(s, "street", fixture().streetWords, fixture().cities[0], fixture().cities[1]); }
void BM_StreetWarm_Reference(benchmark::State& s) { runReference(s, fixture().large.content.streetNames, fixture().streetWords); }
void BM_StreetCold_Reference(benchmark::State& s) { runReference(s, fixture().large.content.streetNames, fixture().streetWords); }
void BM_PoiWarm_Engine(benchmark::State& s) { runLevel(s, "poi", fixture().poiWords, fixture().cities[0], fixture().cities[0]); }
void BM_PoiCold_Engine(benchmark::State& s) { runLevel(s, "poi", fixture().poiWords, fixture().cities[0], fixture().cities[1]); }
void BM_PoiWarm_Reference(benchmark::State& s) { runReference(s, fixture().poiNames, fixture().poiWords); }
void BM_PoiCold_Reference(benchmark::State& s) { runReference(s, fixture().poiNames, fixture().poiWords); }
BENCHMARK(BM_CityWarm_Engine);
BENCHMARK(BM_CityWarm_Reference);
BENCHMARK(BM_CityCold_Engine);
BENCHMARK(BM_CityCold_Reference);
BENCHMARK(BM_StreetWarm_Engine);
BENCHMARK(BM_StreetWarm_Reference);
BENCHMARK(BM_StreetCold_Engine);
BENCHMARK(BM_StreetCold_Reference);
BENCHMARK(BM_PoiWarm_Engine);
BENCHMARK(BM_PoiWarm_Reference);
BENCHMARK(BM_PoiCold_Engine);
BENCHMARK(BM_PoiCold_Reference);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Engine", "Reference"); }
