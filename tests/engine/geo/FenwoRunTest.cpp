// The structured entry's run: which levels the "output" tokens select, in which order, and where
// the result limit stops the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/geo/FenwoSearch.h"
#include "FenwoFixture.h"

namespace {

namespace ts = velmo::testsupport;
namespace geo = com::kest::quor::geo;
using Levels = std::vector<std::string>;

class FenwoRun : public ts::FenwoFixture {};

// The town has one country, "Deutschland" (maps A and B), and one state, "Bayern" (A).
TEST_F(FenwoRun, OutputTokensSelectLevelsByKeyBeginning) {
    struct Case {
        const char* query;
        Levels levels;
    };
    const std::vector<Case> cases = {
        {"", {"country", "state"}},
        {"[output=]", {"country", "state"}},
        {"[output=c]", {"country"}},                  // country, city and crossing; only the first answers
        {"[output=city|]", {"country", "state"}},     // city, then the trailing empty token: all
        {"[output=state country]", {"state", "country"}},
        {"[output=state\tcountry]", {"state", "country"}},
        {"[output=s]", {"state"}},
        {"[output=country|country]", {"country", "country"}},
        {"[output=||]", {"country", "state", "country", "state", "country", "state"}},
        {"[output=STATE]", {}},
        {"[output=countries]", {}},
        {"[output=x]", {}},
        // Malformed options clear the query: no words, no output, every level.
        {"Haupt [output=street", {"country", "state"}},
        {"Haupt [street]", {"country", "state"}},
        // The search text selects: a country name followed by more words, a beginning of it.
        {"Deutschland Nord [output=country]", {"country"}},
        {"deu [output=country state]", {"country"}},
        {"Bay", {"state"}},
        {"Haupt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(levels(run(c.query, 10)), c.levels);
    }
}

TEST_F(FenwoRun, TheLimitStopsBetweenTokens) {
    // The first run lists Bayern; a run stopped by the limit before its state token leaves the
    // state list alone, so the first run's state context still resolves.
    const Results first = run("[output=state]");
    ASSERT_EQ(levels(first), (Levels{"state"}));
    EXPECT_EQ(levels(run("[output=country state]", 1)), (Levels{"country"}));
    EXPECT_EQ(geocoder.fenwo->states.list.size(), 1u);
    EXPECT_EQ(levels(run("[output=state]" + contextOf(first[0]), 1)), (Levels{"state"}));
    // Within one token the levels check the limit themselves.
    EXPECT_EQ(levels(run("", 1)), (Levels{"country"}));
    EXPECT_TRUE(run("", 0).empty());
    EXPECT_EQ(levels(run("[output=||]", -1)).size(), 6u);
}

class FenwoRunWithContexts : public ts::FenwoFixture {
protected:
    bool withMapC() const override { return true; }
};

TEST_F(FenwoRunWithContexts, LevelsAnswerWhenTheirContextIsGiven) {
    const std::string country = contextOf(run("[output=country]").at(0));
    const std::string city = contextOf(run("Einsiedel [output=city]" + country).at(0));
    const std::string street = contextOf(run("Ahornweg [output=street]" + city).at(0));
    struct Case {
        std::string query;
        Levels levels;  // "-" for the levels that write no context
    };
    const std::vector<Case> cases = {
        // The rows run in order on one geocoder: a level's list is what its last run left.
        {"[output=c]" + country, {"country", "city", "city", "city", "city", "city", "city", "city", "city", "city", "city",
                                  "city", "city", "city"}},
        {"Einsiedel [output=city zip]" + country, {"city"}},
        // The city token first, then the empty token's country level finds no country by
        // "einsiedel" and empties the country list, so its context names nothing afterwards.
        {"Einsiedel [output=city|]" + country, {"city"}},
        {"Einsiedel [output=c]" + country, {}},
        {"Ahorn [output=s]" + city, {"street"}},
        // Every level: the state level takes a place context as none; only the street answers.
        {"Ahorn [output=]" + city, {"street"}},
        {"Ahorn" + city, {"street"}},
        {"[output=poi housenumber crossing]" + street, {"-", "-", "-"}},
        {"24 [output=housenumber]" + street, {"-"}},
        {"24 [output=STATE]" + street, {}},
        // Contexts of the wrong kind name nothing.
        {"Ahorn [output=street]" + country, {}},
        {"24 [output=housenumber]" + city, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(levels(run(c.query, 20)), c.levels);
    }
}

TEST_F(FenwoRun, RunCountIsTheResultCount) {
    geo::SearchConfig config(&db);
    config.strategy = geo::Fenwo;
    ASSERT_EQ(geocoder.fenwo, nullptr);
    geo::FenwoSearch::create(geocoder.fenwo);
    geo::Geocoder::Results results;
    EXPECT_EQ(geo::runFenwoSearch(geocoder.fenwo, results, "[output=country]", config), 1u);
    EXPECT_EQ(geocoder.fenwo->results, &results);
    EXPECT_EQ(geocoder.fenwo->config, &config);
    EXPECT_EQ(std::string(geocoder.fenwo->searchText), "");
    EXPECT_EQ(geo::runFenwoSearch(geocoder.fenwo, results, "Garmisch-Partenkirchen, Bayern [output=x]", config), 1u);
    EXPECT_EQ(std::string(geocoder.fenwo->searchText), "garmischpartenkirchenbayern");
}

}  // namespace
