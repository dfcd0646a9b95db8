// House-number and crossing results along the chosen street of the town. Expected texts come from
// the town's plan: Hauptstraße's range names "1,,11", "2,,10", "13,,19" and "12,14,16" (a gap after
// a single number continues in steps of 1, so together they give 1 to 19) and its house-number
// features, and the streets sharing a node with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/TypeCode.h"
#include "engine/geo/Address.h"
#include "engine/geo/FuzzySearch.h"
#include "support/GeocodingTownFixture.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::base::KVector;
using com::kest::quor::access::Position;
using com::kest::quor::geo::Address;
using com::kest::quor::geo::FuzzySearch;

const std::string kHaupt = "Hauptstra\xC3\x9F" "e";

class StreetRefinement : public ts::GeocodingTownFixture {
protected:
    void SetUp() override {
        town = openTown();
        chosen.position = node("C");
        chosen.slotValues[6] = kHaupt.c_str();
        chosen.slotValues[4] = "Neustadt";
        chosen.slotScores[6].mean = 0.8;
        chosen.slotScores[6].weight = 1.0;
        chosen.score.mean = 0.7;
        chosen.score.weight = 2.0;
    }
    Position node(const char* name) const {
        const ts::TilePoint p = town.town().nodes.at(name);
        return Position{p.x, p.y};
    }
    static std::vector<std::string> slotTexts(const KVector<Address>& results, std::uint32_t slot) {
        std::vector<std::string> out;
        for (const Address& a : results) out.emplace_back(a.slotValues[slot]);
        return out;
    }
    void expectCopies(const KVector<Address>& results, std::uint32_t slot) const {
        for (const Address& a : results) {
            EXPECT_EQ(std::string(a.slotValues[4]), "Neustadt");
            EXPECT_EQ(std::string(a.slotValues[6]), kHaupt);
            EXPECT_EQ(a.score.mean, 0.7);
            EXPECT_EQ(a.score.weight, 2.0);
            EXPECT_EQ(a.slotScores[6].mean, 0.8);
            EXPECT_FALSE(a.position == Position::invalid);
            EXPECT_NE(a.slotTypeCodes[slot], nullptr);
        }
    }
    ts::GeocodingTown town;
    Address chosen;
};

TEST_F(StreetRefinement, HouseNumbersInByteOrderEachOnce) {
    KVector<Address> results;
    FuzzySearch::addHouseNumberResults(chosen, db, results, "*");
    EXPECT_EQ(slotTexts(results, 9), (std::vector<std::string>{"1", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "2",
                                                                "3", "4", "5", "6", "7", "8", "9"}));
    expectCopies(results, 9);
    // Appended after what the vector holds.
    FuzzySearch::addHouseNumberResults(chosen, db, results, "");
    EXPECT_EQ(results.size(), 38u);
}

TEST_F(StreetRefinement, CrossingsSharingANode) {
    struct Case {
        const char* pattern;
        std::vector<std::string> crossings;
    };
    const std::string bahnhof = "Bahnhofstra\xC3\x9F" "e";
    const std::string mueller = "M\xC3\xBCllerstra\xC3\x9F" "e";
    const std::string ring = "Ringstra\xC3\x9F" "e";
    // Brückenweg passes over without a node, Marktplatz lies apart, the other Hauptstraße piece
    // has the same name; Feldweg is a field path and counts here.
    const std::vector<Case> cases = {
        {"*", {bahnhof, "Feldweg", mueller, ring}},
        {"", {bahnhof, "Feldweg", mueller, ring}},
        {"Feld", {"Feldweg"}},
        {"RING-", {ring}},  // folded: punctuation vanishes
        {"weg", {"Feldweg"}},
        {"Brückenweg", {}},
        {"xyz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        KVector<Address> results;
        FuzzySearch::addCrossingResults(chosen, db, results, c.pattern);
        EXPECT_EQ(slotTexts(results, 10), c.crossings);
        expectCopies(results, 10);
    }
    KVector<Address> results;
    FuzzySearch::addCrossingResults(chosen, db, results, "*");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].position, node("D"));
    EXPECT_EQ(results[1].position, node("E"));
    EXPECT_EQ(results[2].position, node("C"));
    // Ringstraße meets the street at both its ends: one result, at one of them.
    EXPECT_TRUE(results[3].position == node("A") || results[3].position == node("E"));
    EXPECT_EQ(results[1].slotTypeCodes[10], com::kest::quor::base::TypeCode::lookup(false, "31011091"));
    EXPECT_EQ(results[2].slotTypeCodes[10], com::kest::quor::base::TypeCode::lookup(false, "31011070"));
}

// Patterns keep their syntax through folding: anchors, classes and repetitions. Expected by the
// rules from the street's numbers 1 to 19 (a pattern matches anywhere in the folded text unless
// anchored) and from the names of the crossings; a pattern the regex check refuses admits nothing.
TEST_F(StreetRefinement, PatternsKeepTheirSyntax) {
    const struct {
        const char* pattern;
        std::vector<std::string> numbers;
    } numberCases[] = {
        {"^3$", {"3"}},
        {"3", {"13", "3"}},
        {"1[0-9]", {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}},
        {"^[2-4]$", {"2", "3", "4"}},
        {"^1.$", {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}},
        {"^9|^8", {"8", "9"}},
        {"[0-9", {}},
    };
    for (const auto& c : numberCases) {
        SCOPED_TRACE(c.pattern);
        KVector<Address> results;
        FuzzySearch::addHouseNumberResults(chosen, db, results, c.pattern);
        EXPECT_EQ(slotTexts(results, 9), c.numbers);
    }
    const std::string bahnhof = "Bahnhofstra\xC3\x9F" "e";
    const std::string mueller = "M\xC3\xBCllerstra\xC3\x9F" "e";
    const std::string ring = "Ringstra\xC3\x9F" "e";
    const struct {
        const char* pattern;
        std::vector<std::string> crossings;
    } crossingCases[] = {
        {"^A", {}},  // no crossing begins with "a"
        {"^R", {ring}},
        {"weg$", {"Feldweg"}},
        {"^[bm]", {bahnhof, mueller}},
        {"^Feldweg$", {"Feldweg"}},
        {"^feld$", {}},
        {"[bm", {}},
    };
    for (const auto& c : crossingCases) {
        SCOPED_TRACE(c.pattern);
        KVector<Address> results;
        FuzzySearch::addCrossingResults(chosen, db, results, c.pattern);
        EXPECT_EQ(slotTexts(results, 10), c.crossings);
    }
}

TEST_F(StreetRefinement, NoStreetNoResults) {
    Address nameless = chosen;
    nameless.slotValues[6].clear();
    KVector<Address> results(1);
    FuzzySearch::addHouseNumberResults(nameless, db, results, "*");
    FuzzySearch::addCrossingResults(nameless, db, results, "*");
    EXPECT_EQ(results.size(), 1u);
}

}  // namespace
