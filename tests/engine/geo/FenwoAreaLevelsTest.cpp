// The country and state levels: candidates from the maps' groups, their positions, the locale of
// their names, their caches and the contexts that restrict the state level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/base/Map.h"
#include "engine/geo/FenwoCaches.h"
#include "engine/geo/FenwoSearch.h"
#include "FenwoFixture.h"

namespace {

namespace ts = velmo::testsupport;
namespace geo = com::kest::quor::geo;
using com::kest::quor::access::Database;
using com::kest::quor::access::Position;
using Names = std::vector<std::string>;

// The centre of the joint box of the maps, the mean of each pair of bounds rounded up, in 64 bits.
Position jointCentre(const Database& db, const std::vector<std::uint16_t>& maps) {
    std::uint64_t minX = UINT32_MAX, minY = UINT32_MAX, maxX = 0, maxY = 0;
    for (const std::uint16_t i : maps) {
        const auto& box = Database::getActiveMap(&db, i)->boundingBox();
        minX = std::min<std::uint64_t>(minX, box.min().x);
        minY = std::min<std::uint64_t>(minY, box.min().y);
        maxX = std::max<std::uint64_t>(maxX, box.max().x);
        maxY = std::max<std::uint64_t>(maxY, box.max().y);
    }
    return Position{static_cast<std::uint32_t>((minX + maxX + 1) / 2), static_cast<std::uint32_t>((minY + maxY + 1) / 2)};
}

class FenwoAreaLevels : public ts::FenwoFixture {};

TEST_F(FenwoAreaLevels, TheCountryOfTheTownsMaps) {
    const Results r = run("[output=country]");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(slot(r[0], geo::kSlotCountry), "Deutschland");
    EXPECT_EQ(field(r[0], "iso2"), "DE");
    EXPECT_EQ(field(r[0], "context"), "1O0O0");
    EXPECT_EQ(r[0].position, jointCentre(db, {town.town().index, town.village().index}));
    for (std::uint32_t s = 0; s < geo::ADDRESS_SLOT_COUNT; ++s) {
        EXPECT_EQ(r[0].slotValues[s].empty(), s != geo::kSlotCountry) << s;
    }
    EXPECT_EQ(r[0].extraFields.size(), 2u);
    ASSERT_EQ(geocoder.fenwo->countries.list.size(), 1u);
    const auto& c = *geocoder.fenwo->countries.list[0];
    EXPECT_EQ(c.mapIndices, (geo::MapIndexList{town.town().index, town.village().index}));
    EXPECT_EQ(c.slot, 0);
}

TEST_F(FenwoAreaLevels, StateNamesInTheLevelsLocale) {
    // Map A's groups pooled "en"; "xx" is no locale name: "DEFAULT", not the database's locale.
    struct Case {
        const char* query;
        const char* state;
    };
    const std::vector<Case> cases = {
        {"[output=state]", "Bayern"},
        {"[output=state][locale=en]", "Bavaria"},
        {"[output=state][locale=xx]", "Bayern"},
        {"[output=state][locale=]", "Bayern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const Results r = run(c.query);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(slot(r[0], geo::kSlotState), c.state);
        // A state result carries its name, position and context only.
        EXPECT_EQ(r[0].extraFields.size(), 1u);
        EXPECT_EQ(r[0].position, jointCentre(db, {town.town().index}));
    }
    // Per map the localised value when there is one: map B names its country in "DEFAULT" only,
    // so the two maps now give two countries, in value order.
    EXPECT_EQ(names(run("[output=country][locale=en]"), geo::kSlotCountry), (std::vector<std::string>{"Deutschland", "Germany"}));
    // The database's own locale is the level's locale when no option names one.
    db.setLocale("en");
    geo::SearchConfig config(&db);
    config.strategy = geo::Fenwo;
    Results results;
    geocoder.search(&results, "[output=state]", &config);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(slot(results[0], geo::kSlotState), "Bavaria");
}

TEST_F(FenwoAreaLevels, CachesLastUntilTheSelectionChanges) {
    run("[output=country]");
    const geo::CountryCandidate* first = geo::fenwoCountryCache().list.at(0).get();
    const std::string key(geo::fenwoCountryCache().key);
    const std::uint64_t identity = first->identity;
    run("Deu [output=country]");
    EXPECT_EQ(geo::fenwoCountryCache().list.at(0).get(), first);
    // Only map A selected: a new key, new candidates, the box of A alone.
    db.selectMaps("state=Bayern");
    const Results r = run("[output=country]");
    EXPECT_NE(std::string(geo::fenwoCountryCache().key), key);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(geo::fenwoCountryCache().list.at(0)->identity, identity);
    EXPECT_EQ(geo::fenwoCountryCache().list.at(0)->mapIndices, (geo::MapIndexList{town.town().index}));
    EXPECT_EQ(r[0].position, jointCentre(db, {town.town().index}));
}

class FenwoAreaLevelsWithMapC : public ts::FenwoFixture {
protected:
    bool withMapC() const override { return true; }
};

TEST_F(FenwoAreaLevelsWithMapC, StatesOfTheCountryAndOfAState) {
    const Results countries = run("[output=country]");
    ASSERT_EQ(countries.size(), 1u);
    const std::uint16_t a = town.town().index;
    const std::uint16_t c = town.maps.maps.at(2).index;
    EXPECT_EQ(countries[0].position, jointCentre(db, {a, town.village().index, c}));
    const Results states = run("[output=state]" + contextOf(countries[0]));
    EXPECT_EQ(names(states, geo::kSlotState), (Names{"Bayern", "Thueringen"}));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].position, jointCentre(db, {c}));
    EXPECT_EQ(names(run("[output=state]" + contextOf(states[1])), geo::kSlotState), (Names{"Thueringen"}));
    EXPECT_EQ(names(run("[output=state] thu"), geo::kSlotState), (Names{"Thueringen"}));
}

// Four tiny maps of three countries, each with a state but the last.
class FenwoCountries : public ts::RoadMapFixture {
protected:
    void SetUp() override {
        ts::RoadMapBuilder b("\n  A-B C-D E-F G-H\n");
        b.road("A-B", "tc=31011070; street=Aweg; maps=P")
            .road("C-D", "tc=31011070; street=Cweg; maps=Q")
            .road("E-F", "tc=31011070; street=Eweg; maps=R")
            .road("G-H", "tc=31011070; street=Gweg; maps=S");
        b.map(ts::RoadMapOptions("P").groups("country=Aland|state=Nord"))
            .map(ts::RoadMapOptions("Q").groups("country=Borland|state=Sued|iso2=BO"))
            .map(ts::RoadMapOptions("R").groups("country=Aland|state=Ost|iso2=AL"))
            .map(ts::RoadMapOptions("S").groups("country=Cyland"));
        maps = open(b);
    }
    geo::Geocoder::Results run(const std::string& query, std::int32_t maxNum = 10) {
        geo::SearchConfig config(&db);
        config.strategy = geo::Fenwo;
        config.maxNum = maxNum;
        geo::Geocoder::Results results;
        geocoder.search(&results, com::kest::base::KString(query), &config);
        return results;
    }
    static Names names(const geo::Geocoder::Results& r, std::uint32_t s) {
        Names out;
        for (const auto& a : r) out.push_back(std::string(a.slotValues[s]));
        return out;
    }
    static std::string context(const geo::Address& a) {
        return "[context=" + std::string(a.extraFields.at(com::kest::base::KString("context"))) + "]";
    }
    ts::RoadMaps maps;
    geo::Geocoder geocoder;
};

TEST_F(FenwoCountries, CountriesInValueOrderWithTheirMaps) {
    const geo::Geocoder::Results r = run("[output=country]");
    EXPECT_EQ(names(r, geo::kSlotCountry), (Names{"Aland", "Borland", "Cyland"}));
    ASSERT_EQ(r.size(), 3u);
    // Aland's code comes from R, the first of its maps declaring one.
    EXPECT_EQ(r[0].extraFields.at("iso2"), "AL");
    EXPECT_EQ(r[1].extraFields.at("iso2"), "BO");
    EXPECT_EQ(r[2].extraFields.count("iso2"), 0u);
    EXPECT_EQ(r[0].position, jointCentre(db, {maps.maps[0].index, maps.maps[2].index}));
    EXPECT_EQ(r[2].position, jointCentre(db, {maps.maps[3].index}));
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(std::string(r[i].extraFields.at("context")), "1O0O" + std::to_string(i));
    }
    // Prefix mode both ways.
    EXPECT_EQ(names(run("[output=country] Alandstrasse 5"), geo::kSlotCountry), (Names{"Aland"}));
    EXPECT_EQ(names(run("[output=country] BOR"), geo::kSlotCountry), (Names{"Borland"}));
    EXPECT_TRUE(run("[output=country] Dland").empty());
}

TEST_F(FenwoCountries, TheLimitInsideTheLevelLeavesLaterCandidatesUnlisted) {
    EXPECT_EQ(names(run("[output=country]", 2), geo::kSlotCountry), (Names{"Aland", "Borland"}));
    EXPECT_EQ(geocoder.fenwo->countries.list.size(), 2u);
    // Three countries fill a limit of 3: the state token is not run.
    const geo::Geocoder::Results r = run("[output=country state]", 3);
    EXPECT_EQ(names(r, geo::kSlotCountry), (Names{"Aland", "Borland", "Cyland"}));
    EXPECT_TRUE(geocoder.fenwo->states.list.empty());
}

TEST_F(FenwoCountries, StatesOfTheContextsMaps) {
    const geo::Geocoder::Results countries = run("[output=country]");
    ASSERT_EQ(countries.size(), 3u);
    EXPECT_EQ(names(run("[output=state]"), geo::kSlotState), (Names{"Nord", "Ost", "Sued"}));
    EXPECT_EQ(names(run("[output=state]" + context(countries[0])), geo::kSlotState), (Names{"Nord", "Ost"}));
    EXPECT_EQ(names(run("[output=state]" + context(countries[1])), geo::kSlotState), (Names{"Sued"}));
    EXPECT_TRUE(run("[output=state]" + context(countries[2])).empty());
    // The cache key names the parent: two parents alternately rebuild it.
    const geo::Geocoder::Results ofAland = run("[output=state]" + context(countries[0]));
    ASSERT_EQ(ofAland.size(), 2u);
    EXPECT_EQ(geo::fenwoStateCache().key.rfind(std::to_string(geocoder.fenwo->countries.list[0]->identity) + "[", 0), 0u);
    // A state context: only that state's states; the list holds its own candidates.
    EXPECT_EQ(names(run("[output=state]" + context(ofAland[1])), geo::kSlotState), (Names{"Ost"}));
    EXPECT_EQ(geocoder.fenwo->states.list.at(0)->mapIndices, (geo::MapIndexList{maps.maps[2].index}));
    // A context of another geocoder's object is no context: every state.
    geo::Geocoder other;
    geo::SearchConfig config(&db);
    config.strategy = geo::Fenwo;
    geo::Geocoder::Results results;
    other.search(&results, com::kest::base::KString("[output=state]" + context(countries[1])), &config);
    EXPECT_EQ(names(results, geo::kSlotState), (Names{"Nord", "Ost", "Sued"}));
}

}  // namespace
