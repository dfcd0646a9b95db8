// The point-of-interest levels on map C: the named points in Einsiedel's circle, those of
// Ahornweg, the type-code option and the street decisions kept in the cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/geo/FenwoCaches.h"
#include "engine/geo/FenwoSearch.h"
#include "FenwoFixture.h"

namespace {

namespace ts = velmo::testsupport;
namespace geo = com::kest::quor::geo;
using Names = std::vector<std::string>;

const std::string kBakery = "B\xC3\xA4" "ckerei Korn";

class FenwoPoiLevels : public ts::FenwoFixture {
protected:
    bool withMapC() const override { return true; }
    void SetUp() override {
        FenwoFixture::SetUp();
        city = cityContext("Einsiedel");
        street = streetContext("Ahornweg", city);
    }
    std::string city;
    std::string street;
};

TEST_F(FenwoPoiLevels, PointsOfThePlaceByFoldedName) {
    // Named points within the 5 km circle: the shops, the town hall and four settlement points
    // ("Stadtname" is a POI name type), by folded name ("backereikorn" after "apotheke").
    const Results r = run("[output=poi]" + city);
    EXPECT_EQ(names(r, geo::kSlotSight),
              (Names{"Apotheke", kBakery, "Einsiedel", "Ohnezahl", "Rathaus Einsiedel", "Unterdorf", "Vorstadt"}));
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(field(r[0], "ftypes"), "9200000");
    EXPECT_EQ(field(r[4], "ftypes"), ts::kTownHallCode);
    EXPECT_EQ(field(r[0], "context"), "");
    // Completed: the pharmacy's own street, the country from its map.
    EXPECT_EQ(slot(r[0], geo::kSlotStreet), "Birkenweg");
    EXPECT_EQ(slot(r[0], geo::kSlotCountry), "Deutschland");
    EXPECT_EQ(names(run("apo [output=poi]" + city), geo::kSlotSight), (Names{"Apotheke"}));
    EXPECT_EQ(names(run("Rathaus [output=poi]" + city), geo::kSlotSight), (Names{"Rathaus Einsiedel"}));
    EXPECT_EQ(names(run("[output=poi]" + city, 2), geo::kSlotSight), (Names{"Apotheke", kBakery}));
    EXPECT_TRUE(run("[output=poi]").empty());
}

TEST_F(FenwoPoiLevels, TypeCodesRebuildTheCache) {
    EXPECT_EQ(names(run("[output=poi][ftypes=2144000]" + city), geo::kSlotSight), (Names{"Rathaus Einsiedel"}));
    const std::string key(geo::fenwoPoiCache().key);
    EXPECT_EQ(key.substr(key.size() - 8), "|2144000");
    EXPECT_EQ(names(run("[output=poi][ftypes=9200000]" + city), geo::kSlotSight), (Names{"Apotheke", kBakery}));
    EXPECT_EQ(geo::fenwoPoiCache().list.size(), 2u);
}

TEST_F(FenwoPoiLevels, PointsOfTheStreetAndTheDecisionsKept) {
    // The bakery has no street name and Ahornweg is its nearest road; the pharmacy names
    // Birkenweg.
    const Results r = run("[output=poi]" + street);
    EXPECT_EQ(names(r, geo::kSlotSight), (Names{kBakery}));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(slot(r[0], geo::kSlotStreet), "Ahornweg");
    auto& entries = geo::fenwoStreetPoiCache().list;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(std::string(entries[0]->name), "apotheke");
    EXPECT_EQ(entries[0]->streetMatch, 2);
    EXPECT_EQ(entries[1]->streetMatch, 1);
    // A later run reads the stored decision, not the point.
    entries[0]->streetMatch = 1;
    EXPECT_EQ(names(run("[output=poi]" + street), geo::kSlotSight), (Names{"Apotheke", kBakery}));
    // Another type-code option rebuilds the entries and decides anew.
    EXPECT_EQ(names(run("[output=poi][ftypes=9200000]" + street), geo::kSlotSight), (Names{kBakery}));
}

}  // namespace
