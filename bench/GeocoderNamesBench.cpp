// The geocoder's map test with one typed restriction of an anchored approximate pattern ("^", four
// code points of a street name, "<p1~1>") on the street-name table of the fixture town's large
// variant (5088 generated street names on 50 244 road edges), in map tests per second, against a
// reference that reads every name of the same table and matches it with the same matcher (folding
// it), without the prefix lookup.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameManager.h"
#include "engine/base/NamedPools.h"
#include "engine/geo/NameRestriction.h"
#include "support/GeocodingTown.h"
#include "support/NameIndexMaps.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;

constexpr std::size_t kQueries = 500;

struct Fixture {
    ts::TempDir dir;
    access::Database database{0};
    base::Map* map = nullptr;
    std::uint32_t streets = 0;  // the street-name table
    // One restriction list per query, compiled once: the map test runs per map while a filter is
    // compiled, the patterns are made before.
    std::vector<com::kest::base::KVector<geo::NameRestriction>> queries;

    Fixture() {
        const ts::LargeGeocodingTown large = ts::writeLargeGeocodingTown(dir);
        const std::int32_t index = database.addMap(large.grid.path.c_str());
        if (index < 0) std::abort();
        map = base::MapManager::instance().getMap(static_cast<std::uint32_t>(index));
        const auto at = std::find(large.grid.nameTypes.begin(), large.grid.nameTypes.end(), "Strassenname");
        if (at == large.grid.nameTypes.end()) std::abort();
        streets = static_cast<std::uint32_t>(at - large.grid.nameTypes.begin());
        const std::vector<std::string>& names = large.grid.names[streets];
        const char* streetType = base::internNameType("Strassenname");
        for (std::size_t i = 0; i < kQueries; ++i) {
            const std::string pattern = "^" + ts::firstCodePoints(names[(i * 7919) % names.size()], 4) + "<p1~1>";
            queries.emplace_back();
            queries.back().emplace_back(streetType, geo::NamePattern(pattern, true, 1));
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_MapTest_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    std::size_t q = 0;
    std::size_t accepted = 0;
    for (auto _ : state) {
        const geo::NameFilter filter(&f.queries[q], false);
        accepted += geo::mapHasMatchingNames(filter, *f.map) ? 1 : 0;
        q = (q + 1) % f.queries.size();
    }
    // Every pattern comes from a name of the table.
    if (accepted != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a map test failed");
}
BENCHMARK(BM_MapTest_Engine);

void BM_MapTest_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    const base::NameTable& table = f.map->names().table(f.streets);
    com::kest::base::KString text;
    std::size_t q = 0;
    std::size_t accepted = 0;
    for (auto _ : state) {
        base::RegexMatcher& matcher = *f.queries[q][0].pattern.matcher;
        std::size_t matches = 0;
        for (std::uint32_t k = 0; k < table.nameCount(); ++k) {
            if (base::NameManager::getName(table, k, text) && matcher.match(text) != -1) ++matches;
        }
        accepted += matches != 0 ? 1 : 0;
        q = (q + 1) % f.queries.size();
    }
    if (accepted != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a reference test failed");
}
BENCHMARK(BM_MapTest_Reference);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Engine", "Reference"); }
