// The settlement pass on the town: the hits of a query's phrases with their regions, addresses,
// populations and scores, the region handed on, and the city of a result matched from the hits.
// Expected values come from the town's plan and the pass's rules: a village circle has the "Dorf"
// radius of 4000 m, a name's penalty is (extra + 10) x 10 minus its similarity to the phrase, a
// hit's score (100 - penalty) / 100.
#include "engine/geo/SettlementPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/Region.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/MatchScoring.h"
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

// The score of a name found with extra bytes: its similarity to the phrase's folded form comes
// from the engine's name matching, which the pass only uses.
double scoreOf(const char* foldedName, const char* variant, int extra) {
    const int penalty = (extra + 10) * 10 - com::kest::quor::base::similarityPercent(foldedName, variant, false, 0xFFFFFFFFu);
    return (100 - penalty) * 0.01;
}

class SettlementPassTown : public ts::GeocodingPassFixture {
protected:
    bool run(const char* query, bool listAll = false, const RegionPtr& region = DummyRegion::shared()) {
        tokenizer.tokenize(KString(query), config);
        return pass.run(config, region, tokenizer, listAll);
    }
    const SettlementHit* hit(const std::string& text) const {
        for (const auto& h : pass.hits) {
            if (std::string(h->text) == text) return h.get();
        }
        return nullptr;
    }
    SettlementPass pass;
};

TEST_F(SettlementPassTown, HitsOfPhrases) {
    struct Inside {
        double east, north;
        bool contained;
    };
    struct Case {
        const char* query;
        bool listAll;
        const char* text;
        std::int32_t slot;
        bool isArea;
        double radius;
        std::uint32_t population;
        const char* city;
        const char* district;
        std::int32_t regionKind;
        double score;
        std::vector<Inside> probes;  // positions the region does or does not contain
    };
    const std::vector<Case> cases = {
        // No area around the village: the "Dorf" circle of 4000 m; a city class names the city only.
        {"Sankt Georgen", false, "Sankt Georgen", 4, false, 4000.0, 2000, "Sankt Georgen", "", Region::kSphereOrCross, 1.0,
         {{-3000, -3690, true}, {-3000, -3710, false}}},
        // The district lies in the built-up area and the municipality, both named "Neustadt" (B = G):
        // the built-up area is the region, which ends 50 m before the municipality does.
        {"Neustadt-Nord", false, "Neustadt-Nord", 5, false, 5000.0, 500, "Neustadt", "Neustadt-Nord", Region::kAreaFeature, 1.0,
         {{1200, -50, true}, {1280, -50, false}}},
        // Waldheim lies in the municipality of its own name (G = S): that area, and its names.
        {"Waldheim", false, "Waldheim", 4, true, 0.0, 2000, "Waldheim", "Waldheim", Region::kAreaFeature, 1.0,
         {{-2050, -2500, true}, {-1950, -2500, false}, {-2300, -2700, true}}},
        // The town's population comes from its numeric "Bevoelkerung" name.
        {"Neustadt", false, "Neustadt", 4, true, 0.0, 25000, "Neustadt", nullptr, Region::kAreaFeature, 1.0, {}},
        // "Neustadt-Nord" for the phrase "Neustadt": no extra bytes before the "-".
        {"Neustadt", false, "Neustadt-Nord", 5, false, 5000.0, 500, "Neustadt", "Neustadt-Nord", Region::kAreaFeature,
         scoreOf("neustadtnord", "neustadt", 0), {}},
        // Five bytes longer than "Wal": dropped, except with listAll, which takes any penalty.
        {"Wal", true, "Waldheim", 4, true, 0.0, 2000, "Waldheim", "Waldheim", Region::kAreaFeature,
         scoreOf("waldheim", "wal", 5), {}},
        // Map B's village.
        {"Altdorf", false, "Altdorf", 4, false, 4000.0, 2000, "Altdorf", "", Region::kSphereOrCross, 1.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " " + c.text);
        pass.hits.clear();
        ASSERT_TRUE(run(c.query, c.listAll));
        const SettlementHit* h = hit(c.text);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->slot, c.slot);
        EXPECT_EQ(h->isArea, c.isArea);
        EXPECT_EQ(h->radius, c.radius);
        EXPECT_EQ(h->population, c.population);
        EXPECT_EQ(std::string(h->address.slotValues[kSlotCity]), c.city);
        if (c.district != nullptr) {
            EXPECT_EQ(std::string(h->address.slotValues[kSlotDistrict]), c.district);
        }
        EXPECT_EQ(h->address.position, h->position);
        EXPECT_EQ(std::string(h->address.slotValues[kSlotCountry]), "Deutschland");
        ASSERT_NE(h->region, nullptr);
        EXPECT_EQ(h->region->kind(), c.regionKind);
        EXPECT_DOUBLE_EQ(h->score, c.score);
        for (const Inside& p : c.probes) EXPECT_EQ(h->region->contains(at(p.east, p.north)), p.contained) << p.east << ' ' << p.north;
        // The names and elements are scratch of the run.
        EXPECT_EQ(pass.names.size(), 0u);
        EXPECT_TRUE(pass.elements.empty());
    }
    // The positions are the settlement points', as modelled.
    pass.hits.clear();
    ASSERT_TRUE(run("Sankt Georgen"));
    EXPECT_EQ(pass.hits.size(), 1u);
    EXPECT_EQ(pass.hits[0]->position, pos(town.poi(town.town(), "71010860", "Stadtname", "Sankt Georgen")->position));
    EXPECT_EQ(std::string(pass.hits[0]->phrase.text), "Sankt Georgen");
    EXPECT_EQ(std::string(pass.hits[0]->folded), "sanktgeorgen");
}

TEST_F(SettlementPassTown, PhrasesThatFindNothing) {
    const struct {
        const char* query;
        bool listAll;
        std::int32_t maxNum;
    } cases[] = {
        {"Wal", false, 10},      // five extra bytes
        {"Wa", true, 10},        // two bytes are never searched, not even with listAll
        {"Neustadt", true, 0},   // listAll cuts the elements to 3 x maxNum
        {"Nirgendwo", false, 10},
        {"12345", false, 10},    // a postcode is no settlement phrase
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        config.maxNum = c.maxNum;
        EXPECT_FALSE(run(c.query, c.listAll));
        EXPECT_TRUE(pass.hits.empty());
    }
    // Outside the run's region: the point is skipped.
    const RegionPtr nearTown = std::make_shared<SphereRegion>(at(450, 350), 1000.0);
    EXPECT_FALSE(run("Sankt Georgen", false, nearTown));
    EXPECT_TRUE(run("Neustadt", false, nearTown));
}

TEST_F(SettlementPassTown, ListAllWithoutLimitTakesEverything) {
    for (const std::int32_t maxNum : {-1, 1, 10}) {
        SCOPED_TRACE(maxNum);
        config.maxNum = maxNum;
        pass.hits.clear();
        ASSERT_TRUE(run("Neustadt", true));
        EXPECT_NE(hit("Neustadt"), nullptr);
        EXPECT_NE(hit("Neustadt-Nord"), nullptr);
        EXPECT_EQ(pass.hits.size(), 2u);
    }
}

TEST_F(SettlementPassTown, RegionOfTheHits) {
    EXPECT_EQ(pass.region().get(), DummyRegion::shared().get());
    ASSERT_TRUE(run("Sankt Georgen"));
    EXPECT_EQ(pass.region().get(), pass.hits[0]->region.get());
    // Hits of earlier runs stay: two hits give their union.
    ASSERT_TRUE(run("Neustadt-Nord"));
    ASSERT_EQ(pass.hits.size(), 2u);
    const RegionPtr both = pass.region();
    EXPECT_EQ(both->kind(), Region::kUnion);
    EXPECT_TRUE(both->contains(at(-3000, -1000)));  // the village circle only
    EXPECT_TRUE(both->contains(at(1200, -50)));     // the built-up area only
    EXPECT_FALSE(both->contains(at(1280, -50)));    // 4350 m from the village, east of the area
}

// A result's city from the "Sankt Georgen" hit (Dorf, 4000 m). At 3000 m, where Waldheim 700 m away
// dominates: share 0.25 / (0.25 + 0.825 + 0.5395) (Neustadt, Stadt of 10000 m, 4604.9 m away),
// f = 5000 / 8000 x share = 0.0968. At (-4550, 300): 0.6125 of 0.6125 + 0.0625 + 0.5, f = 0.42,
// and the village dominates itself.
TEST_F(SettlementPassTown, MatchSlotNamesTheCityOfAResult) {
    ASSERT_TRUE(run("Sankt Georgen"));
    const double bits = 11.0 / 25.0;  // 2000 has eleven significant bits
    const struct {
        double east, north;
        const char* city;  // null: left alone
        double mean;
    } cases[] = {
        {-3000, 300, "Sankt Georgen", (10.0 + 2.0 * bits) / 12.0},  // the hit's own position: no nearness
        {ts::kHeidewegEast, ts::kHeidewegNorth, "~Sankt Georgen/~Waldheim", (10.0 + 2.0 * bits + 10.0 * 0.096778) / 22.0},
        {-4550, 300, "~Sankt Georgen", (10.0 + 2.0 * bits + 10.0 * (6450.0 / 8000.0) * (0.6125 / 1.175)) / 22.0},
        {-3000, -3800, nullptr, 0.0},  // outside the circle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.east) + " " + std::to_string(c.north));
        Address result;
        // The village's own point, as written (the plan's metres round once more).
        const Position village = pos(town.poi(town.town(), "71010860", "Stadtname", "Sankt Georgen")->position);
        result.position = c.east == -3000 && c.north == 300 ? village : at(c.east, c.north);
        result.slotValues[kSlotCity] = "before";
        SlotAssignment assignment(nullptr, &tokenizer);
        pass.matchResult(result, assignment);
        EXPECT_EQ(std::string(result.slotValues[kSlotDistrict]), "");  // no district hit
        EXPECT_EQ(result.slotScores[kSlotDistrict].weight, 0.0);
        if (c.city == nullptr) {
            EXPECT_EQ(std::string(result.slotValues[kSlotCity]), "before");
            EXPECT_EQ(result.slotScores[kSlotCity].weight, 0.0);
            EXPECT_EQ(assignment.slotPhrase[kSlotCity], -1);
            EXPECT_EQ(assignment.tokenUse, (com::kest::base::KVector<std::int32_t>{0, 0}));
            continue;
        }
        EXPECT_EQ(std::string(result.slotValues[kSlotCity]), c.city);
        EXPECT_NEAR(result.slotScores[kSlotCity].mean, c.mean, 2e-4);
        EXPECT_EQ(result.slotScores[kSlotCity].weight, AddressFieldNames::slotWeight(kSlotCity));
        EXPECT_EQ(assignment.slotPhrase[kSlotCity], 0);  // "Sankt Georgen", the first phrase
        EXPECT_EQ(assignment.tokenUse, (com::kest::base::KVector<std::int32_t>{1, 1}));
    }
}

TEST_F(SettlementPassTown, MatchResultWithoutHitsChangesNothing) {
    tokenizer.tokenize(KString("Sankt Georgen"), config);
    Address result;
    result.position = at(-3000, 300);
    result.slotValues[kSlotCity] = "x";
    SlotAssignment assignment(nullptr, &tokenizer);
    pass.matchResult(result, assignment);
    EXPECT_EQ(std::string(result.slotValues[kSlotCity]), "x");
    for (std::uint32_t s = 0; s < ADDRESS_SLOT_COUNT; ++s) EXPECT_EQ(result.slotScores[s].weight, 0.0) << s;
    EXPECT_EQ(assignment.slotPhrase[kSlotCity], -1);
    EXPECT_EQ(assignment.tokenUse, (com::kest::base::KVector<std::int32_t>{0, 0}));
}

}  // namespace

namespace {

// Many villages "Testort 100", "Testort 101", ... 100 m apart: the name's key before the blank is
// the phrase itself, so every name is taken at a small penalty.
class SettlementPassVolume : public ts::RoadMapFixture {
protected:
    void openVillages(int count, const std::string& mapName) {
        ts::RoadMapBuilder b;
        for (int k = 0; k < count; ++k) {
            const std::string id = "v" + std::to_string(k);
            b.place(id, (k % 25) * 100.0, (k / 25) * 100.0)
                .poi(id, "tc=71010860; name:Stadtname=Testort " + std::to_string(100 + k) + "; maps=" + mapName);
        }
        b.map(ts::RoadMapOptions(mapName).groups("set=" + mapName).nameFeatures());
        open(b);
    }
    std::size_t run(const std::string& mapName, bool listAll, std::int32_t maxNum) {
        db.setLocale("de");
        db.selectMaps("set=" + mapName);
        SearchConfig config(&db);
        config.locale = Database::getLocale(&db);
        config.maxNum = maxNum;
        Tokenizer tokenizer;
        tokenizer.tokenize(KString("Testort"), config);
        SettlementPass pass;
        pass.run(config, DummyRegion::shared(), tokenizer, listAll);
        return pass.hits.size();
    }
};

TEST_F(SettlementPassVolume, FiveHundredNamesAndTheListAllCut) {
    openVillages(499, "A");
    openVillages(500, "B");
    const struct {
        const char* map;
        bool listAll;
        std::int32_t maxNum;
        std::size_t hits;
    } cases[] = {
        {"A", false, 10, 499},  // below 500 every name is taken, maxNum aside
        {"B", false, 10, 0},    // 500 names: none
        {"A", true, 10, 30},    // listAll: cut to 3 x maxNum
        {"A", true, -1, 499},   // no limit: everything
        {"B", true, 2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.listAll ? " listAll " : " ") + std::to_string(c.maxNum));
        EXPECT_EQ(run(c.map, c.listAll, c.maxNum), c.hits);
    }
}

}  // namespace
