// The city and postcode levels on the town, with the context of its country: the two city lists,
// the name-index fallback, the areas of the places and the postcodes with their areas.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/Region.h"
#include "engine/geo/FenwoCaches.h"
#include "engine/geo/FenwoSearch.h"
#include "FenwoFixture.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace ts = velmo::testsupport;
namespace geo = com::kest::quor::geo;
using com::kest::quor::access::Position;
using com::kest::quor::access::Region;
using Names = std::vector<std::string>;

class FenwoPlaceLevels : public ts::FenwoFixture {
protected:
    bool withMapC() const override { return true; }
    void SetUp() override {
        FenwoFixture::SetUp();
        country = countryContext();
    }
    // The centre of a box area of the town, rounded up, from its model corners.
    Position boxCentre(const std::string& name) const {
        const ts::TilePoint lo = town.town().nodes.at(name + "1");
        const ts::TilePoint hi = town.town().nodes.at(name + "3");
        return Position{static_cast<std::uint32_t>((std::uint64_t{lo.x} + hi.x + 1) / 2),
                        static_cast<std::uint32_t>((std::uint64_t{lo.y} + hi.y + 1) / 2)};
    }
    static Names cacheNames(const geo::CandidateCache<geo::CityCandidate>& c) {
        Names out;
        for (const auto& city : c.list) out.push_back(std::string(city->name));
        return out;
    }
    std::string country;
};

// geo_city places of maps A, B and C: Neustadt (25000) and Grossheim (20001) above the split;
// Mittelheim (20000), Ohnezahl, Vorstadt and Einsiedel (class size 5000) below it.
TEST_F(FenwoPlaceLevels, LargePlacesByPopulationThenSmallOnesByName) {
    const Results r = run("[output=city]" + country, 6);
    EXPECT_EQ(names(r, geo::kSlotCity), (Names{"Neustadt", "Grossheim", "Einsiedel", "Mittelheim", "Ohnezahl", "Vorstadt"}));
    const geo::CityCaches& caches = geo::fenwoCityCache();
    EXPECT_EQ(cacheNames(caches.large), (Names{"Neustadt", "Grossheim"}));
    EXPECT_EQ(cacheNames(caches.small), (Names{"Einsiedel", "Mittelheim", "Ohnezahl", "Vorstadt"}));
    EXPECT_EQ(caches.large.list[1]->population, 20001u);
    EXPECT_EQ(caches.small.list[1]->population, 20000u);
    EXPECT_EQ(caches.small.list[2]->population, 5000u);
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(r[i], geo::kSlotCountry), "Deutschland");
        EXPECT_EQ(field(r[i], "context"), "1O4O" + std::to_string(i));
        EXPECT_EQ(r[i].position, geocoder.fenwo->cities.list[i]->position);
    }
    EXPECT_EQ(r[1].position, node("grossheim"));
    EXPECT_EQ(names(run("[output=city]" + country, 3), geo::kSlotCity), (Names{"Neustadt", "Grossheim", "Einsiedel"}));
    EXPECT_EQ(geocoder.fenwo->cities.list.size(), 3u);
}

TEST_F(FenwoPlaceLevels, TheNameIndexAddsVillages) {
    // Beyond the two lists the villages whose names begin with the text: all of them for the
    // empty text, in element order.
    const Results all = run("[output=city]" + country, 20);
    ASSERT_EQ(all.size(), 13u);
    std::set<std::string> villages;
    for (std::size_t i = 6; i < all.size(); ++i) {
        villages.insert(slot(all[i], geo::kSlotDistrict).empty() ? slot(all[i], geo::kSlotCity) : slot(all[i], geo::kSlotDistrict));
    }
    EXPECT_EQ(villages, (std::set<std::string>{"Neustadt-Nord", "Sankt Georgen", "Waldheim", "Altdorf", "Ostheim", "Kleinhausen", "Unterdorf"}));
    struct Case {
        const char* text;
        Names cities;     // city slots in order
        Names districts;  // district slots in order
    };
    const std::vector<Case> cases = {
        {"Klein", {"Kleinhausen"}, {""}},
        {"gross", {"Grossheim"}, {""}},
        // Large places match one way only, small ones both ways.
        {"Grossheimstadt", {}, {}},
        {"Ohnezahl Nord", {"Ohnezahl"}, {""}},
        {"ohne", {"Ohnezahl"}, {""}},
        // The suburb is a district: its city is completed from the municipality around it.
        {"Neustadt", {"Neustadt", "Neustadt"}, {"", "Neustadt-Nord"}},
        {"Nirgendwo", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Results r = run(std::string(c.text) + " [output=city]" + country);
        EXPECT_EQ(names(r, geo::kSlotCity), c.cities);
        EXPECT_EQ(names(r, geo::kSlotDistrict), c.districts);
    }
}

TEST_F(FenwoPlaceLevels, DigitsSelectPostcodesAndNeedAContext) {
    const Results cities = run("Ohne [output=city|zip]" + country);
    EXPECT_EQ(levels(cities), (Names{"city"}));
    const Results zips = run("12346 [output=city|zip]" + country);
    EXPECT_EQ(levels(zips), (Names{"zip"}));
    // The city list is left as the first run made it.
    ASSERT_EQ(geocoder.fenwo->cities.list.size(), 1u);
    EXPECT_EQ(std::string(geocoder.fenwo->cities.list[0]->name), "Ohnezahl");
    EXPECT_TRUE(run("Ohne [output=city|zip]").empty());
    EXPECT_TRUE(run("12346 [output=zip][context=1O4O0]").empty());
    EXPECT_EQ(geocoder.fenwo->postcodes.list.size(), 1u);
}

TEST_F(FenwoPlaceLevels, APlaceThatCannotBeLoadedStaysListed) {
    ASSERT_EQ(run("Ohne [output=city]" + country).size(), 1u);
    // A candidate of an element no map holds, put into the standing cache.
    auto gone = std::make_shared<geo::CityCandidate>();
    gone->name = "Aaadorf";
    gone->element = com::kest::quor::access::ElementId{0, 0x7FFFFFF0u, town.town().index};
    geo::CityCaches& caches = geo::fenwoCityCache();
    caches.small.list.insert(caches.small.list.begin(), gone);
    EXPECT_TRUE(run("Aaa [output=city]" + country).empty());
    ASSERT_EQ(geocoder.fenwo->cities.list.size(), 1u);
    EXPECT_EQ(geocoder.fenwo->cities.list[0], gone);
    // The next position still names the next candidate.
    EXPECT_EQ(names(run("[output=city]" + country, 4), geo::kSlotCity), (Names{"Neustadt", "Grossheim", "Einsiedel"}));
    EXPECT_EQ(geocoder.fenwo->cities.list.size(), 4u);
}

TEST_F(FenwoPlaceLevels, AreasOfThePlaces) {
    const Results r = run("[output=city]" + country, 6);
    ASSERT_EQ(r.size(), 6u);
    const auto& list = geocoder.fenwo->cities.list;
    // Ohnezahl is its own municipality: that polygon.
    const Region& own = *list[4]->area;
    EXPECT_EQ(own.kind(), Region::kAreaFeature);
    EXPECT_TRUE(own.contains(plan(165250, 3250)));
    EXPECT_FALSE(own.contains(plan(165350, 3250)));
    // Vorstadt lies in the municipality and the built-up area both named Seestadt: the built-up
    // area within the 5 km circle; 600 m east lies in the municipality but outside the built-up
    // area.
    const Region& inBuiltUp = *list[5]->area;
    EXPECT_EQ(inBuiltUp.kind(), Region::kIntersection);
    EXPECT_TRUE(inBuiltUp.contains(plan(168400, 0)));
    EXPECT_FALSE(inBuiltUp.contains(plan(168600, 0)));
    // Einsiedel lies outside every area: the circle of 5 km.
    const Region& circle = *list[2]->area;
    EXPECT_EQ(circle.kind(), Region::kSphereOrCross);
    EXPECT_TRUE(circle.contains(plan(168000 + 4990, 3000)));
    EXPECT_FALSE(circle.contains(plan(168000 + 5010, 3000)));
    EXPECT_TRUE(circle.contains(plan(168000, 3000 - 4990)));
    EXPECT_FALSE(circle.contains(plan(168000, 3000 - 5010)));
    // Computed once: a second run keeps the same area objects.
    const Region* first = list[2]->area.get();
    run("Ein [output=city]" + country);
    EXPECT_EQ(geocoder.fenwo->cities.list.at(0)->area.get(), first);
}

TEST_F(FenwoPlaceLevels, PostcodesWithTheirAreas) {
    // "12345" begins three postcode names: the area postcodewest (with points of A and C bearing it
    // too) and the points postcodesix and postcodeeight, each its own group.
    const Results r = run("12345 [output=zip]" + country);
    EXPECT_EQ(names(r, geo::kSlotZip), (Names{"12345", "123456", "12345678"}));
    ASSERT_EQ(r.size(), 3u);
    const auto& list = geocoder.fenwo->postcodes.list;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(r[0].position, boxCentre("postcodewest"));
    EXPECT_EQ(list[0]->area->kind(), Region::kAreaFeature);
    EXPECT_TRUE(list[0]->area->contains(plan(0, 0)));
    EXPECT_FALSE(list[0]->area->contains(plan(700, 0)));
    // A single point: one cluster, a circle of 40000 m × 1.5 at the point.
    EXPECT_EQ(r[1].position, node("postcodesix"));
    ASSERT_EQ(list[1]->area->kind(), Region::kSphereOrCross);
    EXPECT_DOUBLE_EQ(static_cast<const com::kest::quor::access::SphereRegion&>(*list[1]->area).radius(), 60000.0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(r[i], geo::kSlotCountry), "Deutschland");
        EXPECT_EQ(field(r[i], "context"), "1O3O" + std::to_string(i));
        EXPECT_TRUE(slot(r[i], geo::kSlotCity).empty());
        EXPECT_EQ(r[i].extraFields.size(), 1u);
    }
    EXPECT_EQ(names(run("12345 [output=zip]" + country, 2), geo::kSlotZip), (Names{"12345", "123456"}));
    EXPECT_EQ(names(run("12346 [output=zip]" + country), geo::kSlotZip), (Names{"12346"}));
    EXPECT_EQ(run("12346 [output=zip]" + country)[0].position, boxCentre("postcodeeast"));
    // 12399 on a point of A and one of C 150 km away: two clusters, a union of their circles, at
    // the centre of the cluster made last (C's record follows A's).
    const Results far = run("12399 [output=zip]" + country);
    ASSERT_EQ(far.size(), 1u);
    ASSERT_EQ(geocoder.fenwo->postcodes.list.size(), 1u);
    const Region& both = *geocoder.fenwo->postcodes.list[0]->area;
    EXPECT_EQ(both.kind(), Region::kUnion);
    EXPECT_EQ(far[0].position, node("postcodeeast12399"));
    EXPECT_TRUE(both.contains(node("staatzip")));
    EXPECT_TRUE(both.contains(plan(150000 + 59000, 700)));
    EXPECT_FALSE(both.contains(plan(150000 + 61000, 700)));
    EXPECT_FALSE(both.contains(plan(75000, 500)));
    // 77777's list names no record that exists: an empty postcode, no position, no area, and
    // still a result.
    const Results lost = run("77777 [output=zip]" + country);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(slot(lost[0], geo::kSlotZip), "");
    EXPECT_EQ(slot(lost[0], geo::kSlotCountry), "Deutschland");
    EXPECT_EQ(lost[0].position, Position::invalid);
    EXPECT_EQ(field(lost[0], "context"), "1O3O0");
    ASSERT_EQ(geocoder.fenwo->postcodes.list.size(), 1u);
    EXPECT_EQ(geocoder.fenwo->postcodes.list[0]->area, nullptr);
}

// The city cache keeps candidates, their polygon areas among them, past the database they came
// from: a new database of the same maps has another key, so the cache is rebuilt, and the old
// areas go safely, as do the new ones at exit.
TEST(FenwoCachesOverAFreedDatabase, TheCityCacheIsRebuilt) {
    ts::TempDir dir;
    const ts::GeocodingTown town = ts::writeGeocodingTown(dir, true);
    const auto open = [&town] {
        auto db = std::make_unique<com::kest::quor::access::Database>(0);
        for (const ts::RoadMapModel& m : town.maps.maps) EXPECT_GE(db->addMap(m.path.c_str()), 0);
        return db;
    };
    const auto ohnezahl = [](com::kest::quor::access::Database& db) {
        geo::Geocoder geocoder;
        const auto run = [&](const std::string& query) {
            geo::SearchConfig config(&db);
            config.strategy = geo::Fenwo;
            geo::Geocoder::Results results;
            geocoder.search(&results, com::kest::base::KString(query), &config);
            return results;
        };
        const geo::Geocoder::Results countries = run("[output=country]");
        EXPECT_EQ(countries.size(), 1u);
        if (countries.empty()) return;
        const std::string context(countries[0].extraFields.at(com::kest::base::KString("context")));
        const geo::Geocoder::Results cities = run("Ohnezahl [output=city][context=" + context + "]");
        ASSERT_EQ(cities.size(), 1u);
        ASSERT_EQ(geocoder.fenwo->cities.list.size(), 1u);
        EXPECT_EQ(geocoder.fenwo->cities.list[0]->area->kind(), Region::kAreaFeature);
        EXPECT_TRUE(geocoder.fenwo->cities.list[0]->area->contains(cities[0].position));
    };
    auto first = open();
    ohnezahl(*first);
    const std::string key(geo::fenwoCityCache().large.key);
    first.reset();
    auto second = open();
    ohnezahl(*second);
    EXPECT_NE(std::string(geo::fenwoCityCache().large.key), key);
}

}  // namespace
