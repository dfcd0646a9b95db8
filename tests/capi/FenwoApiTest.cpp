// The structured entry through the handle, step by step from country to house number, crossing
// and point of interest, each step's context read from the previous result text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "support/GeocodingTown.h"
#include "support/TemporaryDirectory.h"

extern "C" int capitestFenwoCountryThenCity(QUOR_Database* database, const char* city, char* out, size_t size);

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;

class FenwoApi : public ::testing::Test {
protected:
    void SetUp() override {
        town = ts::writeGeocodingTown(dir, true);
        db = capi::createDatabase(0);
        ASSERT_NE(db, nullptr);
        for (const ts::RoadMapModel& m : town.maps.maps) ASSERT_GE(db->addMap(m.path.c_str()), 0);
        handle = QUOR_geocoderNew(capi::databaseHandle(db));
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override {
        QUOR_geocoderFree(handle);
        capi::freeDatabase(db);
    }
    // Every result line of a step.
    static std::vector<std::string> step(QUOR_Geocoder* h, const std::string& query, const std::string& fields) {
        const int count = QUOR_geocoderStart(h, query.c_str(), fields.c_str());
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            const char* t = QUOR_geocoderGetResult(h, static_cast<unsigned>(i));
            EXPECT_NE(t, nullptr);
            if (t != nullptr) out.push_back(t);
        }
        return out;
    }
    // The value of "|key=" in a result line; empty without one.
    static std::string value(const std::string& line, const std::string& key) {
        const std::size_t at = line.find("|" + key + "=");
        if (at == std::string::npos) return {};
        const std::size_t begin = at + key.size() + 2;
        return line.substr(begin, line.find('|', begin) - begin);
    }
    ts::TempDir dir;
    ts::GeocodingTown town;
    access::Database* db = nullptr;
    QUOR_Geocoder* handle = nullptr;
};

TEST_F(FenwoApi, FromCountryToTheStreetsDetails) {
    const std::vector<std::string> countries = step(handle, "", "strategy=fenwo|output=country");
    ASSERT_EQ(countries.size(), 1u);
    EXPECT_EQ(value(countries[0], "country"), "Deutschland");
    EXPECT_EQ(value(countries[0], "context"), "1O0O0");
    const std::vector<std::string> cities =
        step(handle, "Einsiedel", "strategy=fenwo|output=city|context=" + value(countries[0], "context"));
    ASSERT_EQ(cities.size(), 1u);
    EXPECT_EQ(value(cities[0], "city"), "Einsiedel");
    const std::string city = value(cities[0], "context");
    EXPECT_EQ(city, "1O4O0");
    const std::vector<std::string> streets = step(handle, "Ahorn", "strategy=fenwo|output=street|context=" + city);
    ASSERT_EQ(streets.size(), 1u);
    EXPECT_EQ(value(streets[0], "street"), "Ahornweg");
    const std::string street = value(streets[0], "context");
    const std::vector<std::string> numbers = step(handle, "24", "strategy=fenwo|output=housenumber|context=" + street);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(value(numbers[0], "housenumber"), "24");
    EXPECT_EQ(value(numbers[0], "context"), "");
    const std::vector<std::string> crossings = step(handle, "haupt", "strategy=fenwo|output=crossing|context=" + street);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(value(crossings[0], "crossing"), "Hauptpfad");
    const std::vector<std::string> pois = step(handle, "", "strategy=fenwo|output=poi|context=" + street);
    ASSERT_EQ(pois.size(), 1u);
    EXPECT_EQ(value(pois[0], "sight"), "B\xC3\xA4" "ckerei Korn");
    // The city context is still good: the street level ran, the city level did not.
    EXPECT_EQ(step(handle, "Feldrain", "strategy=fenwo|output=street|context=" + city).size(), 3u);

    // A copy has its own structured entry: the original's contexts name nothing there.
    QUOR_Geocoder* copy = QUOR_geocoderNewCopy(handle);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(step(copy, "Ahorn", "strategy=fenwo|output=street|context=" + city).empty());
    EXPECT_TRUE(step(copy, "24", "strategy=fenwo|output=housenumber|context=" + street).empty());
    const std::vector<std::string> own = step(copy, "", "strategy=fenwo|output=country");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(value(own[0], "context"), "2O0O0");
    QUOR_geocoderFree(copy);
}

TEST_F(FenwoApi, PlainCHostListsTheCountrysCities) {
    std::vector<char> line(4096);
    EXPECT_EQ(capitestFenwoCountryThenCity(capi::databaseHandle(db), "Grossheim", line.data(), line.size()), 1);
    EXPECT_EQ(value(line.data(), "city"), "Grossheim");
    EXPECT_EQ(value(line.data(), "country"), "Deutschland");
    EXPECT_EQ(value(line.data(), "context"), "1O4O0");
    EXPECT_EQ(capitestFenwoCountryThenCity(capi::databaseHandle(db), "12345", line.data(), line.size()), 0);
}

}  // namespace
