// Free-text geocoding by the default strategy and Auto, end to end through the C functions on the
// town: first results compared slot by slot with the town's model, positions with its points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "support/GeocodingTown.h"
#include "support/RoadMapBuilder.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;

const std::string kHaupt = "Hauptstra\xC3\x9F" "e";

using Fields = std::map<std::string, std::string>;

// "key=value|key=value": every field of a result text.
Fields fieldsOf(const char* text) {
    Fields out;
    if (text == nullptr) return out;
    const std::string s(text);
    std::size_t from = 0;
    while (from <= s.size()) {
        std::size_t bar = s.find('|', from);
        if (bar == std::string::npos) bar = s.size();
        const std::string field = s.substr(from, bar - from);
        const std::size_t eq = field.find('=');
        if (eq != std::string::npos) out[field.substr(0, eq)] = field.substr(eq + 1);
        from = bar + 1;
    }
    return out;
}

// Degrees of an engine position, the inverse of the engine's linear mapping.
double longitudeOf(const ts::TilePoint& p) { return p.x / 4294967296.0 * 360.0 - 180.0; }
double latitudeOf(const ts::TilePoint& p) { return p.y / 4294967296.0 * 180.0 - 90.0; }

class DefaultGeocoding : public ::testing::Test {
protected:
    void open(bool withMapC = false) {
        town = ts::writeGeocodingTown(dir, withMapC);
        db = capi::createDatabase(0);
        ASSERT_NE(db, nullptr);
        for (const ts::RoadMapModel& m : town.maps.maps) ASSERT_GE(db->addMap(m.path.c_str()), 0);
        db->setLocale("de");
        handle = QUOR_geocoderNew(capi::databaseHandle(db));
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override {
        if (handle != nullptr) QUOR_geocoderFree(handle);
        if (db != nullptr) capi::freeDatabase(db);
    }
    // Runs the query; every run leaves all maps selected and the locale as it was.
    std::vector<Fields> start(const std::string& query, const char* options = nullptr) {
        const std::string locale = access::Database::getLocale(db);
        const unsigned n = QUOR_geocoderStart(handle, query.c_str(), options);
        std::vector<Fields> out;
        for (unsigned i = 0; i < n; ++i) out.push_back(fieldsOf(QUOR_geocoderGetResult(handle, i)));
        EXPECT_EQ(QUOR_geocoderGetResult(handle, n), nullptr);
        for (std::uint32_t m = 0; m < db->slotCount(); ++m) {
            if (db->isMapOpen(m)) {
                EXPECT_TRUE(db->activeMaps()[m]) << "map " << m << " after " << query;
            }
        }
        EXPECT_EQ(std::string(access::Database::getLocale(db)), locale) << query;
        return out;
    }
    // Within a tenth of a metre of the point.
    static bool at(const Fields& f, const ts::TilePoint& p) {
        return std::fabs(std::stod(f.at("longitude")) - longitudeOf(p)) < 1.5e-6 &&
               std::fabs(std::stod(f.at("latitude")) - latitudeOf(p)) < 1.5e-6;
    }
    ts::TilePoint point(const std::string& type, const std::string& nameType, const std::string& text) const {
        return town.poi(town.town(), type, nameType, text)->position;
    }

    ts::TempDir dir;
    ts::GeocodingTown town;
    access::Database* db = nullptr;
    QUOR_Geocoder* handle = nullptr;
};

TEST_F(DefaultGeocoding, FirstResultsOfQueries) {
    open();
    const ts::TilePoint house10 = point("2353000", "Hausnummer", "10");
    char coordinates[64];
    std::snprintf(coordinates, sizeof coordinates, "%.7f %.7f", longitudeOf(house10), latitudeOf(house10));
    struct Case {
        std::string query;
        const char* options;
        std::size_t count;
        Fields slots;                        // of the first result
        const ts::TilePoint* position;       // of the first result, or null
    };
    const ts::TilePoint kiosk = point("9200000", "Name", "Kiosk");
    const ts::TilePoint townHall = point(ts::kTownHallCode, "Name", "Rathaus");
    const ts::TilePoint waldheim = point("71010860", "Stadtname", "Waldheim");
    const std::vector<Case> cases = {
        // The reverse address only; the reversed reading lies far from every map and fills no slot.
        {coordinates, nullptr, 1,
         {{"street", kHaupt}, {"housenumber", "10"}, {"zip", "12345"}, {"city", "Neustadt"}, {"country", "Deutschland"}}, &house10},
        // "Str." is read as "Strasse"; the number is found on the street at the address point "10".
        {"Hauptstr. 10, 12345 Neustadt", nullptr, 1,
         {{"street", kHaupt}, {"housenumber", "10"}, {"zip", "12345"}, {"city", "Neustadt"}}, &house10},
        // The kiosk lies in postcode area 12346: nothing in the first attempt, found without the
        // postcode regions. Without the category the postcode hits make postcode-only results,
        // which lack the bracketed sight and so are dropped.
        {"[sight=Kiosk] 12345 [category=9200000]", nullptr, 1, {{"sight", "Kiosk"}, {"zip", "12346"}, {"ptc", "9200000"}}, &kiosk},
        {"[sight=Kiosk] 12345", nullptr, 0, {}, nullptr},
        {"Nirgendwostrasse", nullptr, 0, {}, nullptr},
        // With a category only point-of-interest results; the settlement still narrows them.
        {"Rathaus Neustadt [category=2144000]", nullptr, 1, {{"sight", "Altes Rathaus"}, {"ptc", ts::kTownHallCode}}, &townHall},
        // Waldheim folds five bytes longer than "wal": only Auto's settlement pass, which takes any
        // name, finds it.
        {"Wal", nullptr, 0, {}, nullptr},
        {"Wal", "strategy=auto", 1, {{"city", "Waldheim"}}, &waldheim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query + " " + (c.options == nullptr ? "" : c.options));
        const std::vector<Fields> results = start(c.query, c.options);
        ASSERT_EQ(results.size(), c.count);
        if (c.count == 0) continue;
        for (const auto& [key, value] : c.slots) {
            ASSERT_EQ(results[0].count(key), 1u) << key;
            EXPECT_EQ(results[0].at(key), value) << key;
        }
        if (c.position != nullptr) {
            EXPECT_TRUE(at(results[0], *c.position));
        }
    }
}

// Only postcode hits: area 12345 holds the town and its suburb, area 12346 no settlement point.
TEST_F(DefaultGeocoding, PostcodeOnlyResults) {
    open();
    const ts::TilePoint townPoint = point("71010830", "Stadtname", "Neustadt");
    const ts::TilePoint suburb = point("71010890", "Stadtname", "Neustadt-Nord");
    const std::vector<Fields> west = start("12345");
    ASSERT_EQ(west.size(), 2u);
    for (const Fields& f : west) EXPECT_EQ(f.at("zip"), "12345");
    EXPECT_TRUE((at(west[0], townPoint) && at(west[1], suburb)) || (at(west[0], suburb) && at(west[1], townPoint)));
    // The box centre of the east area (500 to 1300 m east, -200 to 800 m north).
    const std::vector<Fields> east = start("12346");
    ASSERT_EQ(east.size(), 1u);
    EXPECT_EQ(east[0].at("zip"), "12346");
    EXPECT_TRUE(at(east[0], town.onPlan(900, 300)));
}

// "Thueringen" selects map C, which holds no Dorfstraße: the street is found over all maps.
TEST_F(DefaultGeocoding, SelectionRelaxedWhenItFindsNothing) {
    open(true);
    const std::vector<Fields> results = start("Dorfstrasse, Thueringen");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].at("street"), "Dorfstra\xC3\x9F" "e");
    EXPECT_EQ(results[0].count("state"), 0u);  // map B has no state
    // C's own street is found there, its state from C's group.
    const std::vector<Fields> far = start("Kirchgasse, Thueringen");
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].at("street"), "Kirchgasse");
    EXPECT_EQ(far[0].at("state"), "Thueringen");
}

// Auto adds the settlements of its own pass and keeps one result per position: "Neustadt" is
// found by both passes, and the town and its suburb stay once each.
TEST_F(DefaultGeocoding, AutoKeepsOneResultPerPosition) {
    open();
    const ts::TilePoint townPoint = point("71010830", "Stadtname", "Neustadt");
    const ts::TilePoint suburb = point("71010890", "Stadtname", "Neustadt-Nord");
    for (const char* options : {static_cast<const char*>(nullptr), "strategy=auto"}) {
        SCOPED_TRACE(options == nullptr ? "default" : options);
        const std::vector<Fields> results = start("Neustadt", options);
        ASSERT_EQ(results.size(), 2u);
        EXPECT_TRUE((at(results[0], townPoint) && at(results[1], suburb)) || (at(results[0], suburb) && at(results[1], townPoint)));
    }
}

// The host picks the street result and asks again with its index and a house number.
TEST_F(DefaultGeocoding, StreetResultRefinedByIndexAndHouseNumber) {
    open();
    const std::vector<Fields> streets = start(kHaupt);
    ASSERT_EQ(streets.size(), 1u);
    EXPECT_EQ(streets[0].at("street"), kHaupt);
    EXPECT_EQ(streets[0].count("housenumber"), 0u);
    const std::vector<Fields> numbers = start("[index=0][housenumber=10]");
    ASSERT_GE(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].at("street"), kHaupt);
    EXPECT_EQ(numbers[0].at("housenumber"), "10");
    // The number is a pattern with its syntax: "^3$" is 3 alone, not 13.
    ASSERT_EQ(start(kHaupt).size(), 1u);
    const std::vector<Fields> three = start("[index=0][housenumber=^3$]");
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0].at("housenumber"), "3");
}

// Two towns 5 km apart, each with an "Adlerstraße" and its house 1, and in the west a bus stop
// named like the street 60 m from the house: the number the query gives puts the house of the
// queried town first, above the bus stop and the bare street.
TEST(DefaultGeocodingNumbers, TheHouseOutranksTheStreetAndItsNamesake) {
    const std::string adler = "Adlerstra\xC3\x9F" "e";
    ts::RoadMapBuilder b("A-B   C-D");
    b.cellSize(50, 50).place("A", 0, 0).place("B", 400, 0).place("C", 5000, 0).place("D", 5400, 0);
    b.road("A-B", "tc=31011040; street=" + adler).road("C-D", "tc=31011040; street=" + adler);
    const std::string number = "tc=2353000; street=" + adler + "; name:Hausnummer=";
    b.place("west1", 100, 15).poi("west1", number + "1");
    b.place("west2", 160, -15).poi("west2", number + "2");
    b.place("east1", 5100, 15).poi("east1", number + "1");
    b.place("stop", 160, 10).poi("stop", "tc=9200000; name:Name=" + adler);
    b.place("neustadt", 200, 100).poi("neustadt", "tc=71010830; name:Stadtname=Neustadt");
    b.place("altdorf", 5200, 100).poi("altdorf", "tc=71010860; name:Stadtname=Altdorf");
    b.place("w1", -500, -500).place("w2", 1000, -500).place("w3", 1000, 500).place("w4", -500, 500);
    b.room("w1-w2-w3-w4", "tc=71010600; name:Gemeinde=Neustadt");
    b.place("e1", 4500, -500).place("e2", 6000, -500).place("e3", 6000, 500).place("e4", 4500, 500);
    b.room("e1-e2-e3-e4", "tc=71010600; name:Gemeinde=Altdorf");
    b.map(ts::RoadMapOptions("main").groups("country=Deutschland").nameFeatures());
    ts::TempDir dir;
    const ts::RoadMaps maps = b.write(dir);
    access::Database* db = capi::createDatabase(0);
    ASSERT_NE(db, nullptr);
    ASSERT_GE(db->addMap(maps.maps.at(0).path.c_str()), 0);
    db->setLocale("de");
    QUOR_Geocoder* handle = QUOR_geocoderNew(capi::databaseHandle(db));
    ASSERT_NE(handle, nullptr);
    const auto node = [&](const std::string& name) { return maps.maps.at(0).nodes.at(name); };
    struct Case {
        std::string query;
        ts::TilePoint house;
        const char* number;
        const char* city;
    };
    const Case cases[] = {
        {adler + " 1, Neustadt", node("west1"), "1", "Neustadt"},
        {adler + " 1, Altdorf", node("east1"), "1", "Altdorf"},
        {adler + " 2, Neustadt", node("west2"), "2", "Neustadt"},
        {adler + " 2", node("west2"), "2", "Neustadt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        ASSERT_GE(QUOR_geocoderStart(handle, c.query.c_str(), nullptr), 1);
        const Fields first = fieldsOf(QUOR_geocoderGetResult(handle, 0));
        EXPECT_EQ(first.count("sight"), 0u);
        ASSERT_EQ(first.count("housenumber"), 1u);
        EXPECT_EQ(first.at("housenumber"), c.number);
        EXPECT_EQ(first.at("street"), adler);
        EXPECT_EQ(first.at("city"), c.city);
        EXPECT_NEAR(std::stod(first.at("longitude")), longitudeOf(c.house), 1.5e-6);
        EXPECT_NEAR(std::stod(first.at("latitude")), latitudeOf(c.house), 1.5e-6);
    }
    QUOR_geocoderFree(handle);
    capi::freeDatabase(db);
}

// Two towns 7 km apart without boundaries, so the town's circle of 10 km reaches the village:
// each has an "Adlerstraße", only the village's has a house 20. Asked in the town, the town's
// street comes first; the village's house, where the village dominates, is not the queried one.
TEST(DefaultGeocodingNumbers, TheQueriedTownOutranksTheNumberElsewhere) {
    const std::string adler = "Adlerstra\xC3\x9F" "e";
    ts::RoadMapBuilder b("A-B   C-D");
    b.cellSize(50, 50).place("A", 0, 0).place("B", 400, 0).place("C", 7000, 0).place("D", 7400, 0);
    b.road("A-B", "tc=31011040; street=" + adler).road("C-D", "tc=31011040; street=" + adler);
    b.place("east20", 7100, 15).poi("east20", "tc=2353000; street=" + adler + "; name:Hausnummer=20");
    b.place("neustadt", 200, 100).poi("neustadt", "tc=71010830; name:Stadtname=Neustadt");
    b.place("altdorf", 7200, 100).poi("altdorf", "tc=71010860; name:Stadtname=Altdorf");
    b.map(ts::RoadMapOptions("main").groups("country=Deutschland").nameFeatures());
    ts::TempDir dir;
    const ts::RoadMaps maps = b.write(dir);
    access::Database* db = capi::createDatabase(0);
    ASSERT_NE(db, nullptr);
    ASSERT_GE(db->addMap(maps.maps.at(0).path.c_str()), 0);
    db->setLocale("de");
    QUOR_Geocoder* handle = QUOR_geocoderNew(capi::databaseHandle(db));
    ASSERT_NE(handle, nullptr);
    const auto node = [&](const std::string& name) { return maps.maps.at(0).nodes.at(name); };
    struct Case {
        std::string query;
        const char* number;  // null: the bare street, between west and east
        const char* city;
        ts::TilePoint west, east;
    };
    const Case cases[] = {
        {adler + " 20, Neustadt", nullptr, "Neustadt", node("A"), node("B")},
        {adler + " 20, Altdorf", "20", "Altdorf", node("east20"), node("east20")},
        {adler + " 20", "20", "~Altdorf", node("east20"), node("east20")},  // by nearness alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        ASSERT_GE(QUOR_geocoderStart(handle, c.query.c_str(), nullptr), 1);
        const Fields first = fieldsOf(QUOR_geocoderGetResult(handle, 0));
        EXPECT_EQ(first.count("sight"), 0u);
        EXPECT_EQ(first.count("housenumber"), c.number == nullptr ? 0u : 1u);
        if (c.number != nullptr && first.count("housenumber") != 0) {
            EXPECT_EQ(first.at("housenumber"), c.number);
        }
        EXPECT_EQ(first.at("street"), adler);
        EXPECT_EQ(first.at("city"), c.city);
        const double lon = std::stod(first.at("longitude"));
        EXPECT_GE(lon, longitudeOf(c.west) - 1.5e-6);
        EXPECT_LE(lon, longitudeOf(c.east) + 1.5e-6);
    }
    QUOR_geocoderFree(handle);
    capi::freeDatabase(db);
}

}  // namespace
