// The geocoder handle on the town: arguments, field lists, result texts, refinement, copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/GeocoderApi.h"
#include "capi/src/HostEntries.h"
#include "base/KESTByteAllocator.h"
#include "base/MemoryFigures.h"
#include "base/PooledHeapBackend.h"
#include "engine/access/Database.h"
#include "support/GeocoderResultLines.h"
#include "support/GeocodingTown.h"
#include "support/TemporaryDirectory.h"

extern "C" int capitestGeocode(QUOR_Database* database, const char* query, const char* fields, char* out, size_t size);
extern "C" int capitestFenwoCountryThenCity(QUOR_Database* database, const char* city, char* out, size_t size);

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;
using com::kest::base::KString;

const std::string kHaupt = "Hauptstra\xC3\x9F" "e";

class GeocoderApi : public ::testing::Test {
protected:
    // Map C holds the structured entry's places and streets.
    virtual bool withMapC() const { return false; }
    void SetUp() override {
        town = ts::writeGeocodingTown(dir, withMapC());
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
    capi::ApiGeocoder& geocoder() const { return *capi::GeocoderHandles::find(handle); }
    // A previous run's result on Hauptstraße at node C.
    void putChosenStreet(QUOR_Geocoder* h) const {
        geo::Address a;
        const ts::TilePoint c = town.town().nodes.at("C");
        a.position = access::Position{c.x, c.y};
        a.slotValues[6] = kHaupt.c_str();
        a.score.mean = 1.0;
        a.score.weight = 1.0;
        capi::GeocoderHandles::find(h)->results.push_back(a);
    }
    static std::set<std::string> lines(QUOR_Geocoder* h, int count) {
        std::set<std::string> out;
        for (int i = 0; i < count; ++i) {
            const char* t = QUOR_geocoderGetResult(h, static_cast<unsigned>(i));
            EXPECT_NE(t, nullptr) << i;
            if (t != nullptr) out.insert(t);
        }
        return out;
    }
    ts::TempDir dir;
    ts::GeocodingTown town;
    access::Database* db = nullptr;
    QUOR_Geocoder* handle = nullptr;
};

TEST_F(GeocoderApi, NullArgumentsGiveTheFailureValues) {
    EXPECT_EQ(QUOR_geocoderNew(nullptr), nullptr);
    EXPECT_EQ(QUOR_geocoderNewCopy(nullptr), nullptr);
    QUOR_geocoderFree(nullptr);
    EXPECT_EQ(QUOR_geocoderStart(nullptr, "x", nullptr), 0);
    EXPECT_EQ(QUOR_geocoderGetResult(nullptr, 0), nullptr);
    // A null query leaves the results as they were.
    putChosenStreet(handle);
    EXPECT_EQ(QUOR_geocoderStart(handle, nullptr, "city=Neustadt"), 0);
    EXPECT_EQ(geocoder().results.size(), 1u);
    EXPECT_EQ(geocoder().options, nullptr);
}

TEST_F(GeocoderApi, NoResultAfterNewOrAtTheCount) {
    EXPECT_EQ(QUOR_geocoderGetResult(handle, 0), nullptr);
    putChosenStreet(handle);
    const int count = QUOR_geocoderStart(handle, "[index=0][crossing=Feld]", nullptr);
    ASSERT_EQ(count, 1);
    EXPECT_NE(QUOR_geocoderGetResult(handle, 0), nullptr);
    EXPECT_EQ(QUOR_geocoderGetResult(handle, 1), nullptr);
    EXPECT_EQ(QUOR_geocoderGetResult(handle, 0xFFFFFFFFu), nullptr);
}

TEST_F(GeocoderApi, FieldListsBecomeTokensInNameOrder) {
    struct Case {
        const char* fields;  // null: none
        std::string query;   // as the geocoder holds it
    };
    const std::vector<Case> cases = {
        {"country = Deutsch land | city=Neu Stadt", kHaupt + "[city=NeuStadt][country=Deutschland]"},
        {"street=A|street=B|x", kHaupt + "[street=B|x]"},
        {"city=[Alt]stadt", kHaupt + "[city=[Alt]stadt]"},
        {"", kHaupt},
        {nullptr, kHaupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields == nullptr ? "null" : c.fields);
        QUOR_geocoderStart(handle, kHaupt.c_str(), c.fields);
        EXPECT_EQ(std::string(geocoder().query), c.query);
    }
}

TEST_F(GeocoderApi, RefinementThroughTheHandleAnswersResultTexts) {
    putChosenStreet(handle);
    ASSERT_EQ(QUOR_geocoderStart(handle, "[index=0]", "crossing=*"), 4);
    std::set<std::string> crossings;
    for (const std::string& line : lines(handle, 4)) {
        EXPECT_EQ(line.rfind("output=", 0), 0u) << line;
        EXPECT_NE(line.find("|street=" + kHaupt), std::string::npos) << line;
        const std::size_t at = line.find("|crossing=");
        ASSERT_NE(at, std::string::npos) << line;
        crossings.insert(line.substr(at + 10, line.find('|', at + 1) - at - 10));
    }
    EXPECT_EQ(crossings, (std::set<std::string>{"Bahnhofstra\xC3\x9F" "e", "Feldweg", "M\xC3\xBCllerstra\xC3\x9F" "e",
                                                "Ringstra\xC3\x9F" "e"}));
}

TEST_F(GeocoderApi, CopiesKeepTheirOwnResults) {
    putChosenStreet(handle);
    ASSERT_EQ(QUOR_geocoderStart(handle, "[index=0][crossing=*]", nullptr), 4);
    const std::set<std::string> before = lines(handle, 4);
    QUOR_Geocoder* copy = QUOR_geocoderNewCopy(handle);
    ASSERT_NE(copy, nullptr);
    const capi::ApiGeocoder& c = *capi::GeocoderHandles::find(copy);
    EXPECT_EQ(c.database, db);
    EXPECT_EQ(c.options, nullptr);
    EXPECT_EQ(c.fenwo, nullptr);
    EXPECT_EQ(std::string(c.resultText), std::string(geocoder().resultText));
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(std::string(QUOR_geocoderGetResult(copy, i)), std::string(QUOR_geocoderGetResult(handle, i))) << i;
    }
    // A run on the original refines its first result; the copy keeps its four.
    EXPECT_EQ(QUOR_geocoderStart(handle, "[index=0][crossing=Feld]", nullptr), 1);
    EXPECT_EQ(lines(copy, 4), before);
    EXPECT_EQ(QUOR_geocoderGetResult(copy, 4), nullptr);
    QUOR_geocoderFree(copy);
}

TEST_F(GeocoderApi, CopiesMakeTheirOwnStructuredEntry) {
    EXPECT_EQ(geocoder().fenwo, nullptr);
    QUOR_geocoderStart(handle, "", "strategy=fenwo");
    ASSERT_NE(geocoder().fenwo, nullptr);
    const geo::FenwoSearch* first = geocoder().fenwo.get();
    EXPECT_EQ(first->identity(), 1u);
    QUOR_geocoderStart(handle, "Bay", "strategy=fenwo");
    EXPECT_EQ(geocoder().fenwo.get(), first);
    QUOR_Geocoder* copy = QUOR_geocoderNewCopy(handle);
    ASSERT_NE(copy, nullptr);
    const capi::ApiGeocoder& c = *capi::GeocoderHandles::find(copy);
    EXPECT_EQ(c.fenwo, nullptr);
    QUOR_geocoderStart(copy, "", "strategy=fenwo");
    ASSERT_NE(c.fenwo, nullptr);
    EXPECT_EQ(c.fenwo->identity(), 2u);
    EXPECT_EQ(geocoder().fenwo.get(), first);
    QUOR_geocoderFree(copy);
}

TEST_F(GeocoderApi, EveryStartMakesFreshOptions) {
    putChosenStreet(handle);
    ASSERT_EQ(QUOR_geocoderStart(handle, "[index=0][crossing=*][max-num=2]", nullptr), 2);
    const geo::SearchConfig* first = geocoder().options.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->maxNum, 2);
    // The second run's options are new: the first run's limit is gone, and the count is its own.
    EXPECT_EQ(QUOR_geocoderStart(handle, "[index=1][crossing=*]", nullptr), 4);
    EXPECT_EQ(geocoder().options->maxNum, 10);
    // A new search: the street's one result (its two pieces merged), the index and limit gone.
    EXPECT_EQ(QUOR_geocoderStart(handle, "Hauptstra\xC3\x9F" "e", nullptr), 1);
    EXPECT_EQ(geocoder().results.size(), 1u);
    EXPECT_EQ(geocoder().options->index, -1);
}

// The host's text is cut to its first 1,024 bytes; the field tokens come after the cut.
TEST_F(GeocoderApi, LongQueriesAreCutBeforeTheirFieldTokens) {
    const std::string blanks(1019, ' ');
    EXPECT_GE(QUOR_geocoderStart(handle, (blanks + "Kiosk").c_str(), nullptr), 1);
    EXPECT_EQ(std::string(geocoder().query), blanks + "Kiosk");
    EXPECT_EQ(ts::resultLineValue(QUOR_geocoderGetResult(handle, 0), "sight"), "Kiosk");
    // Past the cut only "K" of it is left, which names nothing.
    EXPECT_EQ(QUOR_geocoderStart(handle, (blanks + "    Kiosk").c_str(), nullptr), 0);
    EXPECT_EQ(std::string(geocoder().query), blanks + "    K");
    EXPECT_EQ(QUOR_geocoderStart(handle, (blanks + std::string(100, ' ') + "Kiosk").c_str(), "sight=Kiosk"), 1);
    EXPECT_EQ(std::string(geocoder().query), blanks + "     [sight=Kiosk]");
    EXPECT_EQ(ts::resultLineValue(QUOR_geocoderGetResult(handle, 0), "sight"), "Kiosk");
}

// A run that runs out of memory keeps nothing it built: with the pool filled up to a little
// room, every run that fails leaves the handle holding no storage of its query, phrases, results
// or options, and afterwards, the pool given back, another handle geocodes.
TEST_F(GeocoderApi, ARunOutOfMemoryKeepsNothing) {
    if (!com::kest::base::processBackend().hasPool()) GTEST_SKIP() << "small blocks are not drawn from a fixed pool";
    std::string query;
    while (query.size() < 1024) query += "Hauptstrasse ";
    ASSERT_GE(QUOR_geocoderStart(handle, query.c_str(), nullptr), 1);  // the caches as a run leaves them
    QUOR_geocoderStart(handle, "", nullptr);                             // a run that builds nothing
    auto& bytes = com::kest::base::getKESTByteAllocator();
    // Not from the pool being filled.
    static void* held[1 << 20];
    std::size_t count = 0;
    for (unsigned size = 1u << 16; size >= 16; size /= 2) {
        while (count < std::size(held) && (held[count] = bytes.reallocate(nullptr, size)) != nullptr) ++count;
    }
    ASSERT_LT(count, std::size(held));
    std::size_t failed = 0;
    std::int64_t keptAt = -1;
    const geo::Tokenizer& tokenizer = geocoder().tokenizer;
    // Room given back block by block, the latest (smallest) first, until a run succeeds.
    for (std::int64_t room = 0; count > 0; room += 1024) {
        while (count > 0 && com::kest::base::freeMemory() < room) bytes.reallocate(held[--count], 0);
        if (QUOR_geocoderStart(handle, query.c_str(), nullptr) > 0) break;
        ++failed;
        if (tokenizer.phrases.capacity() != 0 || tokenizer.tokens.capacity() != 0 ||
            geocoder().query.capacity() > KString().capacity() || !geocoder().results.empty() ||
            !geocoder().postcodeRegion.hits.empty()) {
            keptAt = room;
            break;
        }
    }
    while (count > 0) bytes.reallocate(held[--count], 0);
    EXPECT_EQ(keptAt, -1) << "a failed run with this room kept " << tokenizer.phrases.size() << " phrases, "
                          << geocoder().results.size() << " results";
    std::printf("%zu runs failed for want of memory\n", failed);
    EXPECT_GT(failed, 0u);
    QUOR_Geocoder* other = QUOR_geocoderNew(capi::databaseHandle(db));
    ASSERT_NE(other, nullptr);
    EXPECT_GE(QUOR_geocoderStart(other, "Neustadt", nullptr), 1);
    QUOR_geocoderFree(other);
}

// A hostile host's numbers in positions and regions: "nan" and "inf" are no decimal numbers, so a
// region option holding them is not applied and a position field holding them fails the query; a
// position outside the globe is not used; a sphere larger than the globe holds every result.
TEST_F(GeocoderApi, NaNAndInfinitiesInPositionsAndRegions) {
    const int plainCount = QUOR_geocoderStart(handle, kHaupt.c_str(), nullptr);
    ASSERT_GT(plainCount, 0);
    const std::set<std::string> plain = lines(handle, plainCount);
    for (const char* option : {" [sphere=nan,nan,nan]", " [sphere=0,0,inf]", " [circle=inf,inf,nan]", " [bbox=nan,nan,inf,inf]",
                               " [bbox=-inf,-inf,inf,inf]", " [sphere=1e308,1e308,1e308]",
                               " [longitude=1e308] [latitude=-1e308]"}) {
        SCOPED_TRACE(option);
        const int n = QUOR_geocoderStart(handle, (kHaupt + option).c_str(), nullptr);
        EXPECT_EQ(lines(handle, n), plain);
    }
    EXPECT_EQ(QUOR_geocoderStart(handle, (kHaupt + " [longitude=nan] [latitude=inf]").c_str(), nullptr), 0);
    EXPECT_EQ(QUOR_geocoderStart(handle, kHaupt.c_str(), "longitude=nan|latitude=nan"), 0);
    EXPECT_EQ(QUOR_geocoderStart(handle, kHaupt.c_str(), "longitude=inf|latitude=-inf"), 0);
    EXPECT_EQ(QUOR_geocoderGetResult(handle, 0), nullptr);
}

TEST_F(GeocoderApi, PlainCHost) {
    putChosenStreet(handle);
    // The C host makes its own handle: with no results there is nothing to refine.
    std::vector<char> text(4096);
    EXPECT_EQ(capitestGeocode(capi::databaseHandle(db), kHaupt.c_str(), "crossing=*|index=0", text.data(), text.size()), 0);
    EXPECT_EQ(std::string(text.data()), "");
    EXPECT_EQ(capitestGeocode(nullptr, "x", nullptr, text.data(), text.size()), -1);
}

// The structured entry through the handle, step by step from country to house number, crossing
// and point of interest, each step's context read from the previous result text.
class FenwoApi : public GeocoderApi {
protected:
    bool withMapC() const override { return true; }
    // Every result line of a step.
    static std::vector<std::string> step(QUOR_Geocoder* h, const std::string& query, const std::string& fields) {
        return ts::geocoderResultLines(h, query, fields);
    }
    // The value of "|key=" in a result line; empty without one.
    static std::string value(const std::string& line, const std::string& key) { return ts::resultLineValue(line, key); }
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
