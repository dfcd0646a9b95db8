// Free-text geocoding of 500 seeded queries on the converted extract, by the default strategy and
// by Auto, run twice: with the per-query memo and with a memo budget of 0 (every answer worked
// out each time). Every field of every result must agree (position, each slot's value, type code
// and score, the whole score, the extra fields): the memo only saves work.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "capi/src/GeocoderApi.h"
#include "engine/geo/Address.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/Geocoder.h"
#include "engine/geo/QueryMemo.h"
#include "RealMapFixture.h"

namespace realmap {
namespace {

constexpr std::size_t kQueries = 500;
constexpr std::uint32_t kQuerySeed = 77;
#ifdef VELMO_REALMAP_SANITIZED
constexpr std::size_t kStride = 10;  // the sanitizers cost about twenty times as much
#else
constexpr std::size_t kStride = 1;
#endif

class SharedWork : public RealMapFixture {
protected:
    // The extract's names, sorted, in the forms a user types them.
    static std::vector<std::string> queries() {
        std::set<std::string> streets, places, pois, postcodes;
        std::set<std::pair<std::string, std::string>> numbers, streetCities;
        auto tags = [](const ts::OsmTags& t, const char* key) { return ts::OsmExtract::tag(t, key); };
        auto address = [&](const ts::OsmTags& t) {
            const std::string street = tags(t, "addr:street"), number = tags(t, "addr:housenumber");
            const std::string city = tags(t, "addr:city"), postcode = tags(t, "addr:postcode");
            if (!street.empty() && !number.empty()) numbers.insert({street + " " + number, city});
            if (!street.empty() && !city.empty()) streetCities.insert({street, city});
            if (!postcode.empty()) postcodes.insert(postcode + (city.empty() ? "" : " " + city));
        };
        for (const auto& [id, n] : extract().nodes) {
            address(n.tags);
            const std::string name = tags(n.tags, "name");
            if (name.empty()) continue;
            if (!tags(n.tags, "place").empty()) {
                places.insert(name);
            } else {
                pois.insert(name);
            }
        }
        for (const ts::OsmWay& w : extract().ways) {
            address(w.tags);
            const std::string name = tags(w.tags, "name");
            if (name.empty()) continue;
            if (!tags(w.tags, "highway").empty()) {
                streets.insert(name);
            } else {
                pois.insert(name);
            }
        }
        const std::vector<std::string> streetList(streets.begin(), streets.end()), placeList(places.begin(), places.end()),
            poiList(pois.begin(), pois.end()), postcodeList(postcodes.begin(), postcodes.end());
        const std::vector<std::pair<std::string, std::string>> numberList(numbers.begin(), numbers.end()),
            streetCityList(streetCities.begin(), streetCities.end());
        // The engine of the standard library's Mersenne twister is specified to the bit.
        std::mt19937 random(kQuerySeed);
        auto pick = [&](const auto& list) -> const auto& { return list[random() % list.size()]; };
        std::vector<std::string> out;
        while (out.size() < kQueries) {
            std::string q;
            switch (random() % 9) {
            case 0: {
                const auto& [text, city] = pick(numberList);
                q = text + (city.empty() ? "" : ", " + city);
                break;
            }
            case 1:
                q = pick(numberList).first;
                break;
            case 2:
                q = pick(streetList);
                break;
            case 3: {
                const auto& [street, city] = pick(streetCityList);
                q = street + " " + city;
                break;
            }
            case 4:
                q = pick(placeList);
                break;
            case 5:
                q = pick(poiList);
                break;
            case 6:
                q = pick(poiList) + ", " + pick(placeList);
                break;
            case 7:
                q = pick(postcodeList);
                break;
            default: {
                // A typing error: one ASCII letter left out.
                q = pick(streetList);
                const std::size_t at = random() % q.size();
                if (static_cast<unsigned char>(q[at]) < 0x80) q.erase(at, 1);
                break;
            }
            }
            out.push_back(q);
        }
        return out;
    }

    // One line per result, every field; doubles to the last bit.
    static std::string lines(const com::kest::quor::geo::Geocoder::Results& results) {
        std::ostringstream out;
        char number[64];
        auto score = [&](const com::kest::quor::geo::WeightedScore& s) {
            std::snprintf(number, sizeof number, "%.17g/%.17g", s.mean, s.weight);
            return std::string(number);
        };
        for (const auto& a : results) {
            out << "  " << a.position.x << ' ' << a.position.y << ' ' << score(a.score);
            for (std::size_t k = 0; k < a.slotValues.size(); ++k) {
                out << " |" << k << '=' << a.slotValues[k] << ' ' << (a.slotTypeCodes[k] != nullptr ? a.slotTypeCodes[k] : "-")
                    << ' ' << score(a.slotScores[k]);
            }
            for (const auto& [key, value] : a.extraFields) out << " |" << key << '=' << value;
            out << '\n';
        }
        return out.str();
    }

    // Per run: the query line, then its results' lines.
    static std::vector<std::string> runs(QUOR_Database* handle, std::size_t stride) {
        QUOR_Geocoder* geocoder = QUOR_geocoderNew(handle);
        EXPECT_NE(geocoder, nullptr);
        std::vector<std::string> out;
        const std::vector<std::string> all = queries();
        for (std::size_t i = 0; i < all.size(); i += stride) {
            for (const char* fields : {static_cast<const char*>(nullptr), "strategy=auto"}) {
                const int n = QUOR_geocoderStart(geocoder, all[i].c_str(), fields);
                const auto& results = com::kest::quor::capi::GeocoderHandles::find(geocoder)->results;
                out.push_back("query " + std::to_string(i) + (fields == nullptr ? " default" : " auto") + " (" +
                              std::to_string(n) + "): " + all[i] + "\n" + lines(results));
            }
        }
        QUOR_geocoderFree(geocoder);
        return out;
    }
};

// The slot weights start at 1.0 for each pass, as in a fresh process: a default run's point pass
// sets two of them for good.
TEST_F(SharedWork, SeededQueriesGiveTheSameResultsWithAndWithoutTheMemo) {
    using com::kest::quor::geo::AddressFieldNames;
    using com::kest::quor::geo::QueryMemo;
    const auto pass = [&](std::size_t budget) {
        for (double& w : AddressFieldNames::slotWeights()) w = 1.0;
        QueryMemo::setBudget(budget);
        return runs(handle, kStride);
    };
    const std::vector<std::string> uncached = pass(0);
    const std::vector<std::string> shared = pass(QueryMemo::kDefaultBudget);
    ASSERT_EQ(shared.size(), uncached.size());
    std::size_t differing = 0, results = 0;
    for (std::size_t r = 0; r < shared.size(); ++r) {
        results += static_cast<std::size_t>(std::count(uncached[r].begin(), uncached[r].end(), '\n')) - 1;
        if (shared[r] != uncached[r]) {
            ++differing;
            ADD_FAILURE() << "uncached:\n" << uncached[r] << "with the memo:\n" << shared[r];
        }
    }
    std::printf("%zu runs compared (%zu results), %zu differ\n", shared.size(), results, differing);
}

}  // namespace
}  // namespace realmap
