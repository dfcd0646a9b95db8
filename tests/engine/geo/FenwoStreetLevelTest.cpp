// The street level on map C, inside Einsiedel's 5 km circle: grouping by name, the pieces that
// join within 500 m, the parts told apart by district, the positions and the limit.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/access/Region.h"
#include "engine/geo/FenwoCaches.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/FuzzySearch.h"
#include "FenwoFixture.h"

namespace {

namespace ts = velmo::testsupport;
namespace geo = com::kest::quor::geo;
using com::kest::quor::access::Position;
using Names = std::vector<std::string>;

class FenwoStreetLevel : public ts::FenwoFixture {
protected:
    bool withMapC() const override { return true; }
    void SetUp() override {
        FenwoFixture::SetUp();
        city = cityContext("Einsiedel");
    }
    std::string city;
};

TEST_F(FenwoStreetLevel, ThresholdIsTheRadiusPackingOf500Metres) {
    // 500 m is 53641 units; three halvings give 6705, so 6705² with 3 in bit 27 upwards.
    EXPECT_EQ(geo::streetJoinDistance(), 6705u * 6705u + (3u << 27));
    EXPECT_EQ(geo::streetJoinDistance(), 0x1AADFD61u);
}

TEST_F(FenwoStreetLevel, EveryNamedRoadGroupedByName) {
    const Results r = run("[output=street]" + city, 20);
    // Feldrain splits into its three pieces, Kirchweg into its two copies; Wiesenweg's pieces join.
    // Ahornweg's three elements share nodes. Querstraße and Querstrasse fold alike but are two
    // names; the one spelt with ß may come first or second.
    Names got = names(r, geo::kSlotStreet);
    ASSERT_EQ(got.size(), 14u);
    const std::string qs = "Querstra\xC3\x9F" "e";
    if (got[10] == qs) std::swap(got[10], got[11]);
    EXPECT_EQ(got, (Names{"Ahornweg", "Birkenweg", "Feldrain", "Feldrain", "Feldrain", "Hauptgasse", "Hauptpfad", "Hauptweg",
                          "Kirchweg", "Kirchweg", "Querstrasse", qs, "Stegweg", "Wiesenweg"}));
    const auto& streets = geocoder.fenwo->streets;
    ASSERT_EQ(streets.size(), 14u);
    const std::vector<bool> parts = {false, false, true, true, true, false, false, false, true, true, false, false, false, false};
    const std::vector<std::size_t> sizes = {3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(r[i], geo::kSlotCity), "Einsiedel");
        EXPECT_EQ(field(r[i], "context"), "1O6O" + std::to_string(i));
        EXPECT_EQ(streets[i].isPart, parts.at(i));
        EXPECT_EQ(streets[i].elements.size(), sizes.at(i));
        EXPECT_EQ(r[i].position, streets[i].position);
    }
    // One element: its middle. Grouped: the chain point nearest the joint box's centre (170 500 m
    // east): WS3, 100 m from it, before WS2 at 200 m and the middles at 350 m and 300 m.
    EXPECT_LT(metresTo(r[7].position, 169100, 3000), 1.0);
    EXPECT_EQ(r[13].position, node("WS3"));
}

TEST_F(FenwoStreetLevel, PrefixesAndTheLimit) {
    EXPECT_EQ(names(run("Haupt [output=street]" + city), geo::kSlotStreet), (Names{"Hauptgasse", "Hauptpfad", "Hauptweg"}));
    EXPECT_EQ(names(run("hauptweg 12 [output=street]" + city), geo::kSlotStreet), (Names{"Hauptweg"}));
    EXPECT_EQ(names(run("Wiesen [output=street]" + city), geo::kSlotStreet), (Names{"Wiesenweg"}));
    // Three parts, two kept: the last part is dropped when the list passes the limit.
    EXPECT_EQ(names(run("Feldrain [output=street]" + city, 2), geo::kSlotStreet), (Names{"Feldrain", "Feldrain"}));
    EXPECT_EQ(geocoder.fenwo->streets.size(), 2u);
    // Without a place context nothing, and the list stays.
    EXPECT_TRUE(run("Haupt [output=street]").empty());
    EXPECT_EQ(geocoder.fenwo->streets.size(), 2u);
}

TEST_F(FenwoStreetLevel, ADefaultQueryBeforeLeavesTheDistrictsFound) {
    // The default strategy's district match leaves a 20 km circle in the town on the shared
    // district filter, 150 km from Kirchweg.
    {
        geo::Geocoder other;
        geo::SearchConfig config(&db);
        config.strategy = geo::PrecompiledUnique;
        Results results;
        other.search(&results, com::kest::base::KString("Hauptstra\xC3\x9F" "e, Neustadt-Nord"), &config);
    }
    const auto& region = geo::FuzzySearch::districtSettlementFilter().region;
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(region->kind(), com::kest::quor::access::Region::kSphereOrCross);
    EXPECT_FALSE(region->contains(node("KW3")));
    const Results r = run("Kirchweg [output=street]" + city);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ((std::set<std::string>{slot(r[0], geo::kSlotDistrict), slot(r[1], geo::kSlotDistrict)}),
              (std::set<std::string>{"Oberdorf", "Unterdorf"}));
}

TEST_F(FenwoStreetLevel, PartsCarryTheirDistricts) {
    // A circle left on the shared district filter far away must not hide Unterdorf.
    geo::FuzzySearch::districtSettlementFilter().setRegion(
        com::kest::quor::access::SphereRegion(plan(-4000, 0), 20000.0));
    const Results r = run("Kirchweg [output=street]" + city);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ((std::set<std::string>{slot(r[0], geo::kSlotDistrict), slot(r[1], geo::kSlotDistrict)}),
              (std::set<std::string>{"Oberdorf", "Unterdorf"}));
    for (const Address& a : r) {
        // Each part placed at its own middle.
        const bool west = slot(a, geo::kSlotDistrict) == "Oberdorf";
        EXPECT_LT(metresTo(a.position, west ? 166100 : 168100, 4000), 1.0) << slot(a, geo::kSlotDistrict);
    }
}

TEST_F(FenwoStreetLevel, AParentWithoutAreaRestrictsNothing) {
    // The postcode 77777, none of whose elements can be loaded, has no area: the roads of every
    // map count.
    const std::string context = onlyContext("77777 [output=zip]" + countryContext());
    EXPECT_EQ(names(run("Haupt [output=street]" + context), geo::kSlotStreet),
              (Names{"Hauptgasse", "Hauptpfad", "Hauptstra\xC3\x9F" "e", "Hauptweg"}));
    EXPECT_EQ(names(run("Dorf [output=street]" + context), geo::kSlotStreet), (Names{"Dorfstra\xC3\x9F" "e"}));
    // Its parts: every district point counts as inside; the radius to the parent's invalid
    // position reaches them.
    const Results parts = run("Kirchweg [output=street]" + context);
    ASSERT_EQ(parts.size(), 2u);
    // The parent's name is its empty postcode.
    EXPECT_EQ(slot(parts[0], geo::kSlotCity), "");
    EXPECT_EQ((std::set<std::string>{slot(parts[0], geo::kSlotDistrict), slot(parts[1], geo::kSlotDistrict)}),
              (std::set<std::string>{"Oberdorf", "Unterdorf"}));
}

}  // namespace
