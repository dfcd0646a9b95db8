// The geocoder's run: entry checks, the locale of the run, dispatch, refinement, the common end of
// every strategy and the extra map-group keys, on the town.
#include "engine/geo/Geocoder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/base/NamedPools.h"
#include "support/GeocodingTownFixture.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::base::KString;
using com::kest::quor::access::Database;
using com::kest::quor::access::Position;
using com::kest::quor::geo::Address;
using com::kest::quor::geo::Geocoder;
using com::kest::quor::geo::SearchConfig;

const std::string kHaupt = "Hauptstra\xC3\x9F" "e";

class GeocoderRun : public ts::GeocodingTownFixture {
protected:
    void SetUp() override { town = openTown(); }
    Position at(double x, double y) const {
        const ts::TilePoint p = town.onPlan(x, y);
        return Position{p.x, p.y};
    }
    Address street(const std::string& name, double x, double y, double score) const {
        Address a;
        a.slotValues[6] = name.c_str();
        a.position = at(x, y);
        a.score.mean = score;
        a.score.weight = 1.0;
        return a;
    }
    // Three results as a previous run would leave them.
    Geocoder::Results previous() const {
        Geocoder::Results r;
        r.push_back(street(kHaupt, 240, 300, 0.9));
        r.push_back(street("Feldweg", 850, 300, 0.8));
        r.push_back(street("Marktplatz", 1150, 400, 0.7));
        return r;
    }
    bool allMapsSelected() const { return db.isMapSelected(town.town().index) && db.isMapSelected(town.village().index); }
    const char* locale(const char* text) { return com::kest::quor::base::localePool().intern(text); }
    static std::set<std::string> texts(const Geocoder::Results& r, std::uint32_t slot) {
        std::set<std::string> out;
        for (const Address& a : r) out.insert(std::string(a.slotValues[slot]));
        return out;
    }
    ts::GeocodingTown town;
};

TEST_F(GeocoderRun, NullConfigAndInvalidIndexEmptyTheResults) {
    db.setLocale("en");
    const char* before = Database::getLocale(&db);
    Geocoder geocoder;
    Geocoder::Results results = previous();
    EXPECT_EQ(geocoder.search(&results, KString("Hauptstra\xC3\x9F" "e [locale=DEFAULT]"), nullptr), 0);
    EXPECT_TRUE(results.empty());
    SearchConfig config(&db);
    config.index = -2;
    results = previous();
    EXPECT_EQ(geocoder.search(&results, KString("x [index=0][locale=DEFAULT]"), &config), 0);
    EXPECT_TRUE(results.empty());
    // Nothing was tokenized: the options in the query were not applied.
    EXPECT_EQ(config.index, -2);
    EXPECT_EQ(config.locale, before);
    EXPECT_EQ(Database::getLocale(&db), before);
}

TEST_F(GeocoderRun, RefinementByIndex) {
    struct Case {
        std::int32_t index;
        const char* query;
        std::set<std::string> houseNumbers;  // of the results
        std::size_t count;
    };
    std::set<std::string> all;
    for (int n = 1; n <= 19; ++n) all.insert(std::to_string(n));
    const std::vector<Case> cases = {
        {0, "[housenumber=*][max-num=-1]", all, 19},
        {0, "[housenumber=*]", {}, 10},  // cut to the default maxNum
        {3, "[housenumber=*]", {}, 0},
        {-5, "[housenumber=*]", {}, 0},
        {1, "Feldweg", {}, 0},  // neither a house number nor a crossing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        Geocoder geocoder;
        SearchConfig config(&db);
        config.index = c.index;
        Geocoder::Results results = previous();
        EXPECT_EQ(geocoder.search(&results, KString(c.query), &config), static_cast<std::int32_t>(c.count));
        EXPECT_EQ(results.size(), c.count);
        if (!c.houseNumbers.empty()) {
            EXPECT_EQ(texts(results, 9), c.houseNumbers);
        }
        for (const Address& a : results) {
            EXPECT_EQ(std::string(a.slotValues[6]), kHaupt);
            EXPECT_EQ(a.score.mean, 0.9);  // the chosen result's scores
        }
    }
    // An index option inside the query, and a crossing.
    Geocoder geocoder;
    SearchConfig config(&db);
    Geocoder::Results results = previous();
    EXPECT_EQ(geocoder.search(&results, KString("[index=0][crossing=*]"), &config), 4);
    EXPECT_EQ(texts(results, 10), (std::set<std::string>{"Bahnhofstra\xC3\x9F" "e", "Feldweg", "M\xC3\xBCllerstra\xC3\x9F" "e",
                                                          "Ringstra\xC3\x9F" "e"}));
    // A malformed index option makes it a new search, which the stand-in strategy answers empty.
    results = previous();
    EXPECT_EQ(geocoder.search(&results, KString("[index=abc][crossing=*]"), &config), 0);
    EXPECT_EQ(config.index, -2);
    EXPECT_TRUE(results.empty());
}

TEST_F(GeocoderRun, FinishResultsClaimsSortsAndCuts) {
    struct Case {
        const char* label;
        std::int32_t strategy;
        std::int32_t maxNum;
        bool claimStreet;
        std::vector<double> expected;  // scores left, in order
    };
    // Scores 0.5, 1.0, 0.48 (below 0.49 of the best), 0.9; the one at 0.95 has no street.
    const std::vector<Case> cases = {
        {"cut below 0.49", 1, 10, false, {1.0, 0.95, 0.9, 0.5}},
        {"no cut under Auto", 0, 10, false, {1.0, 0.95, 0.9, 0.5, 0.48}},
        {"maxNum 0", 1, 0, false, {}},
        {"maxNum -1", 0, -1, false, {1.0, 0.95, 0.9, 0.5, 0.48}},
        {"maxNum 2", 1, 2, false, {1.0, 0.95}},
        {"claimed street", 1, 10, true, {1.0, 0.9, 0.5}},
        {"grep untouched", 2, 0, true, {0.5, 1.0, 0.48, 0.95, 0.9}},
        {"brudix untouched", 3, 0, true, {0.5, 1.0, 0.48, 0.95, 0.9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        db.selectMaps("iso2=DE");
        ASSERT_FALSE(allMapsSelected());
        Geocoder geocoder;
        SearchConfig config(&db);
        config.strategy = c.strategy;
        config.maxNum = c.maxNum;
        Geocoder::Results results;
        for (double s : {0.5, 1.0, 0.48}) results.push_back(street(kHaupt, 240, 300, s));
        results.push_back(street("", 240, 300, 0.95));
        results.push_back(street(kHaupt, 240, 300, 0.9));
        geocoder.config = &config;
        geocoder.results = &results;
        if (c.claimStreet) geocoder.tokenizer.claimedClasses.set(6);
        EXPECT_EQ(geocoder.finishResults(), static_cast<std::int32_t>(c.expected.size()));
        std::vector<double> got;
        for (const Address& a : results) got.push_back(a.score.mean);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(allMapsSelected(), c.strategy != 2 && c.strategy != 3);
    }
}

TEST_F(GeocoderRun, MoreKeysFromTheNearestElementsMap) {
    db.setLocale("en");
    Geocoder geocoder;
    SearchConfig config(&db);
    config.parse("more=iso2,country");
    ASSERT_TRUE(config.moreKeys);
    Geocoder::Results results;
    results.push_back(street(kHaupt, 240, 300, 1.0));
    results.push_back(street(kHaupt, 240, 300, 1.0));
    results.back().extraFields[KString("country")] = KString("Neverland");
    results.push_back(street("Dorfstra\xC3\x9F" "e", 8140, 300, 1.0));
    results.push_back(street("far", 240, 300 + 30000, 1.0));  // 30 km north of everything
    Address nowhere;
    results.push_back(nowhere);
    geocoder.config = &config;
    geocoder.results = &results;
    geocoder.attachMoreKeys();
    using Fields = std::set<std::pair<std::string, std::string>>;
    const auto fields = [](const Address& a) {
        Fields out;
        for (const auto& [k, v] : a.extraFields) out.insert({std::string(k), std::string(v)});
        return out;
    };
    EXPECT_EQ(fields(results[0]), (Fields{{"country", "Germany"}, {"iso2", "DE"}}));
    EXPECT_EQ(fields(results[1]), (Fields{{"country", "Neverland"}, {"iso2", "DE"}}));
    EXPECT_EQ(fields(results[2]), (Fields{{"country", "Deutschland"}}));
    EXPECT_TRUE(fields(results[3]).empty());
    EXPECT_TRUE(fields(results[4]).empty());
}

TEST_F(GeocoderRun, EveryDispatchRowRestoresLocaleAndSelection) {
    const char* before = Database::getLocale(&db);
    for (std::int32_t strategy : {0, 1, 2, 3, 4, 9}) {
        SCOPED_TRACE(strategy);
        for (const char* query : {"Hauptstra\xC3\x9F" "e", "Hauptstra\xC3\x9F" "e [locale=en]"}) {
            db.selectMaps("iso2=DE");
            Geocoder geocoder;
            SearchConfig config(&db);
            config.strategy = strategy;
            Geocoder::Results results = previous();
            // The default strategies (Auto, 1 and every unknown value) find the street by its name;
            // the pattern ones find its elements, unless the query holds "locale", which is no
            // reserved key for them and names no name type; the structured entry finds nothing, as
            // no country or state begins the street's name.
            const std::int32_t count = geocoder.search(&results, KString(query), &config);
            EXPECT_EQ(count, static_cast<std::int32_t>(results.size()));
            const bool patterns = strategy == 2 || strategy == 3;
            const bool nameIndex = strategy == 0 || strategy == 1 || strategy == 9;
            EXPECT_EQ(results.empty(), !nameIndex && (!patterns || std::string(query).find("locale") != std::string::npos));
            if (nameIndex) {
                ASSERT_EQ(results.size(), 1u);
                EXPECT_EQ(std::string(results[0].slotValues[com::kest::quor::geo::kSlotStreet]), "Hauptstra\xC3\x9F" "e");
            }
            EXPECT_EQ(Database::getLocale(&db), before);
            // The pattern strategies and the structured entry leave the selection as it was.
            EXPECT_EQ(allMapsSelected(), strategy != 2 && strategy != 3 && strategy != 4);
            EXPECT_EQ(geocoder.fenwo != nullptr, strategy == 4);
        }
    }
}

TEST_F(GeocoderRun, TheRunsLocaleReadsTheGroups) {
    // A refinement keeps its results, so the more keys show the run's locale.
    for (const auto& [query, country] : {std::pair<const char*, const char*>{"[index=0][crossing=Feld][more=country]", "Deutschland"},
                                         {"[index=0][crossing=Feld][more=country][locale=en]", "Germany"}}) {
        SCOPED_TRACE(query);
        Geocoder geocoder;
        SearchConfig config(&db);
        Geocoder::Results results = previous();
        ASSERT_EQ(geocoder.search(&results, KString(query), &config), 1);
        EXPECT_EQ(std::string(results[0].extraFields[KString("country")]), country);
        EXPECT_EQ(std::string(Database::getLocale(&db)), "DEFAULT");
    }
}

}  // namespace
