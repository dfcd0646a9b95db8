// The city and district weights in one process: 1.0 until a run reaches the point-of-interest
// pass, 1.2 from then on, which changes the whole score of a settlement result as the weighted
// mean of its slot scores says.
#include <gtest/gtest.h>

#include "engine/access/Database.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/Geocoder.h"
#include "engine/geo/SearchConfig.h"
#include "support/GeocodingTownFixture.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::base::KString;
using namespace com::kest::quor::geo;

class SlotWeightsTown : public ts::GeocodingTownFixture {
protected:
    void SetUp() override {
        town = openTown();
        db.setLocale("de");
    }
    Geocoder::Results run(const char* query) {
        Geocoder geocoder;
        SearchConfig config(&db);
        Geocoder::Results results;
        geocoder.search(&results, KString(query), &config);
        return results;
    }
    ts::GeocodingTown town;
};

// The weighted mean of the slot means under the weights given.
double weightedMean(const Address& a, const double (&weights)[ADDRESS_SLOT_COUNT]) {
    double sum = 0.0;
    double total = 0.0;
    for (std::uint32_t k = 0; k < ADDRESS_SLOT_COUNT; ++k) {
        sum += weights[k] * a.slotScores[k].mean;
        total += weights[k];
    }
    return sum / total;
}

TEST_F(SlotWeightsTown, CityAndDistrictWeighMoreAfterThePoiPass) {
    AddressFieldNames::ensure();
    for (std::uint32_t k = 0; k < ADDRESS_SLOT_COUNT; ++k) EXPECT_EQ(AddressFieldNames::slotWeight(k), 1.0) << k;

    // A coordinate query answered by reverse geocoding runs no pass.
    char coordinates[64];
    const ts::TilePoint house = town.poi(town.town(), "2353000", "Hausnummer", "10")->position;
    std::snprintf(coordinates, sizeof coordinates, "%.7f %.7f", house.x / 4294967296.0 * 360.0 - 180.0,
                  house.y / 4294967296.0 * 180.0 - 90.0);
    ASSERT_EQ(run(coordinates).size(), 1u);
    EXPECT_EQ(AddressFieldNames::slotWeight(kSlotCity), 1.0);
    EXPECT_EQ(AddressFieldNames::slotWeight(kSlotDistrict), 1.0);

    // The settlement result is scored before the run's point-of-interest pass raises the weights.
    const Geocoder::Results before = run("Sankt Georgen");
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(AddressFieldNames::slotWeight(kSlotCity), 1.2);
    EXPECT_EQ(AddressFieldNames::slotWeight(kSlotDistrict), 1.2);
    for (std::uint32_t k : {0u, 1u, 2u, 3u, 6u, 7u, 8u, 9u, 10u}) EXPECT_EQ(AddressFieldNames::slotWeight(k), 1.0) << k;

    const Geocoder::Results after = run("Sankt Georgen");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(AddressFieldNames::slotWeight(kSlotCity), 1.2);
    const Address& a = before[0];
    const Address& b = after[0];
    EXPECT_EQ(std::string(b.slotValues[kSlotCity]), "Sankt Georgen");
    for (std::uint32_t k = 0; k < ADDRESS_SLOT_COUNT; ++k) EXPECT_DOUBLE_EQ(b.slotScores[k].mean, a.slotScores[k].mean) << k;
    // The whole score is the coverage times the weighted mean of the slot means.
    const double even[ADDRESS_SLOT_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const double raised[ADDRESS_SLOT_COUNT] = {1, 1, 1, 1, 1.2, 1.2, 1, 1, 1, 1, 1};
    const double coverage = a.score.mean / weightedMean(a, even);
    EXPECT_NEAR(b.score.mean, coverage * weightedMean(a, raised), 1e-12);
    EXPECT_GT(b.score.mean, a.score.mean);  // the city slot scores above the mean of the slots
}

}  // namespace
