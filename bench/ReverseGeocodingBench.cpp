// On the fixture town's large variant (159 x 159 nodes 100 m apart, 50 244 road edges): reverse
// geocoding at 1000 seeded positions, per position, against a reference that finds the nearest
// named street by a plain walk over every road edge computing its nearest point; and the
// house-number results of a street, per street, against a reference that walks every composed
// road edge folding and comparing its name.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Address.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/routing/RoadFilter.h"
#include "support/GeocodingTown.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;

constexpr std::size_t kPositions = 1000;
constexpr std::size_t kStreets = 200;

struct Fixture {
    ts::TempDir dir;
    access::Database database{0};
    std::vector<access::Position> positions;
    std::vector<geo::Address> streets;  // one per street: its name and the middle of a segment

    Fixture() {
        const ts::LargeGeocodingTown large = ts::writeLargeGeocodingTown(dir);
        if (database.addMap(large.grid.path.c_str()) < 0) std::abort();
        const double side = (ts::kLargeTownNodes - 1) * 100.0;
        std::mt19937 random(20261228);
        std::uniform_real_distribution<double> along(0.0, side);
        for (std::size_t i = 0; i < kPositions; ++i) {
            const ts::TilePoint p = large.grid.at(along(random), along(random));
            positions.push_back(access::Position{p.x, p.y});
        }
        // Row segments spread over the grid, each named by its street.
        const std::uint32_t perRow = ts::kLargeTownNodes - 1;
        for (std::size_t k = 0; k < kStreets; ++k) {
            const std::uint32_t j = static_cast<std::uint32_t>((k * 37) % ts::kLargeTownNodes);
            const std::uint32_t i = static_cast<std::uint32_t>((k * 53) % perRow);
            geo::Address a;
            const std::string name = large.grid.street(std::size_t{j} * perRow + i, large.content);
            a.slotValues[geo::kSlotStreet] = name.c_str();
            const ts::TilePoint p = large.grid.at(i * 100.0 + 50.0, j * 100.0);
            a.position = access::Position{p.x, p.y};
            streets.push_back(a);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReverseGeocode_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    std::size_t i = 0;
    std::size_t named = 0;
    for (auto _ : state) {
        geo::Address address;
        geo::FuzzySearch::reverseGeocode(address, f.database, f.positions[i]);
        named += address.slotValues[geo::kSlotStreet].empty() ? 0 : 1;
        i = (i + 1) % f.positions.size();
    }
    if (named != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a position found no street");
}
BENCHMARK(BM_ReverseGeocode_Engine);

void BM_ReverseGeocode_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    routing::RoadFilter roads;
    routing::addRoadTypeCodes(roads);
    access::PolylineSearch edges;
    const char* streetType = geo::nameTypeStreetName();
    com::kest::base::KString name;
    com::kest::base::KString nearestName;
    std::size_t i = 0;
    std::size_t named = 0;
    for (auto _ : state) {
        double best = 1e10;
        nearestName.clear();
        access::Position out;
        for (edges.begin(f.database, roads); edges.valid != 0; edges.next()) {
            const double d = edges.nearestPoint(f.positions[i], out);
            if (d < best && edges.getNameOfType(streetType, name)) {
                best = d;
                nearestName = name;
            }
        }
        named += nearestName.empty() ? 0 : 1;
        i = (i + 1) % f.positions.size();
    }
    if (named != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a position found no street");
}
BENCHMARK(BM_ReverseGeocode_Reference);

void BM_HouseNumbers_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    std::size_t i = 0;
    std::size_t found = 0;
    com::kest::base::KVector<geo::Address> results;
    for (auto _ : state) {
        results.clear();
        geo::FuzzySearch::addHouseNumberResults(f.streets[i], f.database, results, "*");
        found += results.size();
        i = (i + 1) % f.streets.size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_HouseNumbers_Engine);

void BM_HouseNumbers_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    routing::RoadFilter roads;
    routing::addRoadTypeCodes(roads);
    access::MultiPolylineSearch edges;
    const char* streetType = geo::nameTypeStreetName();
    com::kest::base::KString name;
    com::kest::base::KString folded;
    com::kest::base::KString wanted;
    std::size_t i = 0;
    std::size_t matching = 0;
    for (auto _ : state) {
        base::foldText(f.streets[i].slotValues[geo::kSlotStreet], wanted, 0xFFFFFFFFu);
        for (edges.begin(f.database, roads); edges.valid != 0; edges.next()) {
            if (!edges.getNameOfType(streetType, name)) continue;
            base::foldText(name, folded, 0xFFFFFFFFu);
            matching += folded == wanted ? 1 : 0;
        }
        i = (i + 1) % f.streets.size();
    }
    if (matching == 0) state.SkipWithError("no street matched");
}
BENCHMARK(BM_HouseNumbers_Reference);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Engine", "Reference"); }
