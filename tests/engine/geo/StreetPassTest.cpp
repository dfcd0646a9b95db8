// The street pass on the town: the hits of a query's street phrases with their positions, house
// numbers and scores, the touch test of a road and a region, the interval-set test and the merge
// of hits of one street. Expected values come from the town's plan and the pass's rules: a name's
// penalty is (extra + 20) x 5 minus its similarity to the phrase, a hit's score (100 - penalty) /
// 100; hits of one folded name less than 3000 m apart merge onto the point of their roads nearest
// to the centre of their common box.
#include "engine/geo/StreetPass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/FilterSet.h"
#include "engine/access/Region.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"
#include "support/GeocodingTownFixture.h"
#include "support/RoadMapFixture.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::base::KString;
using namespace com::kest::quor::access;
using namespace com::kest::quor::geo;

Position pos(const ts::TilePoint& p) { return Position{p.x, p.y}; }

// The score of a name found with extra bytes; its similarity comes from the engine's name
// matching, which the pass only uses.
double scoreOf(const char* foldedName, const char* variant, int extra) {
    const int penalty = (extra + 20) * 5 - com::kest::quor::base::similarityPercent(foldedName, variant, false, 0xFFFFFFFFu);
    return (100 - penalty) * 0.01;
}

// Within a few engine units: positions worked out on the plan round once more than the map's.
bool near(const Position& a, const Position& b) {
    return std::llabs(std::int64_t{a.x} - b.x) <= 2 && std::llabs(std::int64_t{a.y} - b.y) <= 2;
}

class StreetPassTown : public ts::GeocodingPassFixture {
protected:
    bool run(const char* query, const RegionPtr& region = DummyRegion::shared(), bool restrict = false) {
        pass.hits.clear();
        tokenizer.tokenize(KString(query), config);
        return pass.run(config, region, tokenizer, restrict);
    }
    Position node(const std::string& name) const { return pos(town.town().nodes.at(name)); }

    StreetPass pass;
};

TEST_F(StreetPassTown, HitsOfQueries) {
    const std::string haupt = "Hauptstra\xC3\x9F" "e";
    const Position house10 = pos(town.poi(town.town(), "2353000", "Hausnummer", "10")->position);
    struct Expected {
        std::string text;
        Position position;
        const char* houseNumber;
        double score;
    };
    struct Case {
        const char* label;
        std::string query;
        std::int32_t strategy;
        std::vector<Expected> hits;  // in position order
    };
    const std::vector<Case> cases = {
        // The number is found on the road A-C-D at the address point "10"; D-E finds it there too,
        // and the equal position keeps one. The whole query's phrase found the name first.
        {"street and number", haupt + " 10", PrecompiledUnique, {{haupt, house10, "10", scoreOf("hauptstrasse", "hauptstrasse10", 0)}}},
        // Both pieces lie less than 3000 m apart: one hit at the point of A-C-D nearest to the centre
        // of their common box (x 100 to 800 m).
        {"two pieces merged", haupt, PrecompiledUnique, {{haupt, Position::invalid, "", 1.0}}},
        // Middles 2500 m apart: merged onto the west end of the longer piece, 1125 m from the centre
        // of the box (x -4550 to -1900 m), where the shorter piece's nearest point is 1225 m away.
        {"2500 m apart", "Lange Gasse", PrecompiledUnique, {{"Lange Gasse", Position::invalid, "", 1.0}}},
        {"3500 m apart", "Weite Gasse", PrecompiledUnique,
         {{"Weite Gasse", Position::invalid, "", 1.0}, {"Weite Gasse", Position::invalid, "", 1.0}}},
        // Two bytes: searched because a name is exactly that; one byte never.
        {"two bytes, exact name", "Au", PrecompiledUnique, {{"Au", Position::invalid, "", 1.0}}},
        {"two bytes, no such name", "Ab", PrecompiledUnique, {}},
        {"one byte", "A", PrecompiledUnique, {}},
        // Heideweg folds four bytes longer than "heid": dropped, except under Auto.
        {"four bytes longer", "Heid", PrecompiledUnique, {}},
        {"four bytes longer under Auto", "Heid", Auto, {{"Heideweg", Position::invalid, "", scoreOf("heideweg", "heid", 4)}}},
        {"village map", "Dorfstra\xC3\x9F" "e", PrecompiledUnique, {{"Dorfstra\xC3\x9F" "e", Position::invalid, "", 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        config.strategy = c.strategy;
        EXPECT_EQ(run(c.query.c_str()), !c.hits.empty());
        ASSERT_EQ(pass.hits.size(), c.hits.size());
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            const StreetHit& h = *pass.hits[i];
            EXPECT_EQ(std::string(h.text), c.hits[i].text);
            EXPECT_EQ(std::string(h.address.slotValues[kSlotStreet]), c.hits[i].text);
            EXPECT_EQ(std::string(h.address.slotValues[kSlotHouseNumber]), c.hits[i].houseNumber);
            EXPECT_DOUBLE_EQ(h.score, c.hits[i].score);
            EXPECT_EQ(h.group, static_cast<std::uint32_t>(i));
            if (c.hits[i].position != Position::invalid) {
                EXPECT_EQ(h.address.position, c.hits[i].position);
            }
        }
        EXPECT_EQ(pass.names.size(), 0u);
        EXPECT_TRUE(pass.elements.empty());
        EXPECT_EQ(pass.config, nullptr);
    }
    // The merged and the kept positions, from the plan.
    config.strategy = PrecompiledUnique;
    ASSERT_TRUE(run(haupt.c_str()));
    EXPECT_TRUE(near(pass.hits[0]->address.position, at(450, 300)));
    EXPECT_EQ(std::string(pass.hits[0]->address.slotValues[kSlotZip]), "12345");  // A-C-D's sides agree
    ASSERT_TRUE(run("Lange Gasse"));
    EXPECT_EQ(pass.hits[0]->address.position, node("LG3"));
    ASSERT_TRUE(run("Weite Gasse"));
    EXPECT_TRUE(near(pass.hits[0]->address.position, at(-4500, 2000)));
    EXPECT_TRUE(near(pass.hits[1]->address.position, at(-1000, 2000)));
    EXPECT_EQ(std::string(pass.hits[0]->address.slotValues[kSlotCountry]), "Deutschland");
}

// Winkelweg's box holds the centre, while its points and segment middles lie 500 m and more away.
TEST_F(StreetPassTown, RoadMustTouchTheRegion) {
    const Position centre = at(ts::kWinkelCentreEast, ts::kWinkelCentreNorth);
    const struct {
        const char* label;
        RegionPtr region;
        bool hit;
    } cases[] = {
        {"circle inside the bend", std::make_shared<SphereRegion>(centre, 300.0), false},
        {"circle reaching the middles", std::make_shared<SphereRegion>(centre, 510.0), true},
        // A rectangle that meets the road's box counts as touching.
        {"rectangle inside the bend", std::make_shared<BoundingBoxRegion>(BoundingBoxRegion::withCorners(true, centre, centre).expanded(100.0)), true},
        {"circle far away", std::make_shared<SphereRegion>(at(2000, 2000), 300.0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(run("Winkelweg", c.region), c.hit);
    }
}

TEST(StreetPassIntervals, IntervalSetHoldsTheIdsOfItsRanges) {
    FilterSet set;
    addAddressRange(set, IdInterval(ElementId{0, 10, 0}, ElementId{0, 20, 0}, IdInterval::kLowerIncluded | IdInterval::kUpperIncluded));
    addAddressRange(set, IdInterval(ElementId{0, 30, 0}, ElementId{0, 40, 0}, IdInterval::kLowerIncluded));  // 30 to 39
    addAddressRange(set, IdInterval(ElementId{0, 5, 1}, ElementId{0, 6, 1}, IdInterval::kUpperIncluded));   // map 1: 6
    const struct {
        std::uint32_t number;
        std::uint32_t map;
        bool inside;
    } cases[] = {
        {9, 0, false}, {10, 0, true}, {20, 0, true}, {21, 0, false}, {29, 0, false}, {30, 0, true},
        {39, 0, true}, {40, 0, false}, {5, 1, false}, {6, 1, true}, {7, 1, false}, {15, 1, false}, {15, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intervalSetHolds(set, ElementId{0, c.number, c.map}), c.inside) << c.map << ':' << c.number;
        EXPECT_EQ(intervalSetHolds(set, ElementId{7, c.number, c.map}), c.inside) << "first word ignored";
    }
    EXPECT_FALSE(intervalSetHolds(FilterSet(), ElementId{0, 1, 0}));
}

// The merge on hits made by hand (no road behind them: a merged run keeps its first hit's place).
TEST_F(StreetPassTown, MergeKeepsHouseNumbersAndJoinsNearHits) {
    struct Made {
        const char* folded;
        double east;
        const char* houseNumber;
    };
    const struct {
        const char* label;
        std::vector<Made> hits;
        std::vector<std::string> kept;  // house numbers, or the folded name for hits without one
    } cases[] = {
        {"the numbered hit survives", {{"x", 0, "10"}, {"x", 1000, ""}}, {"10"}},
        {"numbered hits all stay", {{"x", 0, "10"}, {"x", 1000, "12"}}, {"10", "12"}},
        {"equal positions keep one", {{"x", 0, ""}, {"y", 0, ""}}, {"?"}},
        {"2900 m: merged", {{"x", 0, ""}, {"x", 2900, ""}}, {"x"}},
        {"3100 m: apart", {{"x", 0, ""}, {"x", 3100, ""}}, {"x", "x"}},
        {"other names stay", {{"x", 0, ""}, {"y", 10, ""}}, {"x", "y"}},
        // The group is measured from its first hit: 4000 m from it starts a new one.
        {"chain", {{"x", 0, ""}, {"x", 2000, ""}, {"x", 4000, ""}}, {"x", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        pass.hits.clear();
        pass.config = &config;
        for (const Made& m : c.hits) {
            auto h = std::make_unique<StreetHit>();
            h->folded = m.folded;
            h->address.position = at(m.east, 0);
            h->address.slotValues[kSlotHouseNumber] = m.houseNumber;
            pass.hits.push_back(std::move(h));
        }
        pass.mergeHits();
        ASSERT_EQ(pass.hits.size(), c.kept.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            if (c.kept[i] == "?") continue;
            const StreetHit& h = *pass.hits[i];
            const std::string got = h.address.slotValues[kSlotHouseNumber].empty() ? std::string(h.folded)
                                                                                    : std::string(h.address.slotValues[kSlotHouseNumber]);
            EXPECT_EQ(got, c.kept[i]) << i;
        }
    }
}

}  // namespace

namespace {

// Many streets of one stem, 250 m apart in rows of 20: "Testweg" and two digits (two bytes more
// than the phrase), "Testweg" and three digits (three more).
class StreetPassVolume : public ts::RoadMapFixture {
protected:
    void openStreets(int twoDigit, int threeDigit, const std::string& mapName = "V") {
        ts::RoadMapBuilder b;
        std::vector<std::string> names;
        for (int k = 1; k <= twoDigit; ++k) names.push_back("Testweg" + std::string(k < 10 ? "0" : "") + std::to_string(k));
        for (int k = 0; k < threeDigit; ++k) names.push_back("Testweg" + std::to_string(100 + k));
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string id = std::to_string(k);
            const double west = static_cast<double>(k % 20) * 250.0, north = static_cast<double>(k / 20) * 250.0;
            b.place("s" + id, west, north).place("e" + id, west + 200.0, north);
            b.straight("s" + id + "-e" + id, "tc=31011070; street=" + names[k] + "; maps=" + mapName);
        }
        b.map(ts::RoadMapOptions(mapName).groups("set=" + mapName).nameFeatures());
        open(b);
        db.setLocale("de");
    }
    std::size_t run(std::int32_t maxNum) {
        SearchConfig config(&db);
        config.locale = Database::getLocale(&db);
        config.maxNum = maxNum;
        tokenizer.tokenize(KString("Testweg"), config);
        pass.hits.clear();
        pass.run(config, DummyRegion::shared(), tokenizer, false);
        return pass.hits.size();
    }
    Tokenizer tokenizer;
    StreetPass pass;
};

// 30 names two bytes longer, then 90 three bytes longer: 120 acceptable names, of which the 100
// of least penalty stay; the hits come in name order, so the 31st is the first to score lower.
TEST_F(StreetPassVolume, HundredNamesAndTheEarlyEnd) {
    openStreets(30, 90);
    const double two = scoreOf("testweg01", "testweg", 2);
    const double three = scoreOf("testweg100", "testweg", 3);
    ASSERT_LT(three, two);
    const struct {
        std::int32_t maxNum;
        std::size_t hits;
    } cases[] = {
        {10, 31},    // 31 hits, 93 > 10, falling score: the end
        {-1, 100},   // no limit: no early end
        {200, 100},  // 93 does not exceed 200
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxNum);
        EXPECT_EQ(run(c.maxNum), c.hits);
        std::size_t twos = 0;
        for (const auto& h : pass.hits) twos += h->score == two ? 1 : 0;
        EXPECT_EQ(twos, 30u);
    }
}

// With 30 hits the falling score of the last does not end the build.
TEST_F(StreetPassVolume, ThirtyHitsNeverEndEarly) {
    openStreets(29, 1);
    EXPECT_EQ(run(10), 30u);
}

// A phrase that finds 500 names or more takes none of them; 499 give the 100 of least penalty.
TEST_F(StreetPassVolume, FiveHundredNamesTakeNone) {
    openStreets(0, 499, "A");
    openStreets(0, 500, "B");
    db.selectMaps("set=A");
    EXPECT_EQ(run(-1), 100u);
    db.selectMaps("set=B");
    EXPECT_EQ(run(-1), 0u);
}

}  // namespace
