// The point-of-interest pass on the town: when it runs, which name of a point or an area becomes
// the hit, the categories, the four-byte rule and the area's box centre against the region.
// Expected values come from the town's plan and the pass's rules: points are named by "Gebaeude",
// "Bahnhofname", "Sehenswuerdigkeit", "Name" in that order, areas by "Gebaeude", "Name",
// "Sehenswuerdigkeit"; a name's penalty is (extra + 20) x 5 minus its similarity to the phrase.
#include "engine/geo/PoiPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/Region.h"
#include "engine/base/NameMatching.h"
#include "engine/base/TypeCode.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"
#include "support/GeocodingTownFixture.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::base::KString;
using namespace com::kest::quor::access;
using namespace com::kest::quor::geo;

Position pos(const ts::TilePoint& p) { return Position{p.x, p.y}; }

double scoreOf(const char* foldedName, const char* variant, int extra) {
    const int penalty = (extra + 20) * 5 - com::kest::quor::base::similarityPercent(foldedName, variant, false, 0xFFFFFFFFu);
    return (100 - penalty) * 0.01;
}

class PoiPassTown : public ts::GeocodingPassFixture {
protected:
    bool run(const char* query, bool restrict, const RegionPtr& region = DummyRegion::shared()) {
        pass.hits.clear();
        tokenizer.tokenize(KString(query), config);
        return pass.run(config, region, tokenizer, restrict);
    }
    PoiPass pass;
};

TEST_F(PoiPassTown, HitsOfQueries) {
    const struct {
        const char* query;
        bool restrict;
        std::int32_t strategy;
        const char* text;  // the one hit's name; null: no hit
        const char* typeCode;
        double score;
    } cases[] = {
        // Without a bracketed sight field the pass runs only within a restricting region.
        {"Rathaus", false, PrecompiledUnique, nullptr, nullptr, 0},
        {"Rathaus", true, PrecompiledUnique, "Altes Rathaus", ts::kTownHallCode, 1.0},
        {"[sight=Rathaus]", false, PrecompiledUnique, "Altes Rathaus", ts::kTownHallCode, 1.0},
        // The area's "Name" before its "Sehenswuerdigkeit"; both match, one hit.
        {"Schlosspark", true, PrecompiledUnique, "Schlosspark", ts::kParkCode, 1.0},
        // The station point by its "Bahnhofname"; an area known only by one gives nothing.
        {"Neustadt Bahnhof", true, PrecompiledUnique, "Neustadt Bahnhof", ts::kStationCode, 1.0},
        {"Nordkreuz", true, PrecompiledUnique, nullptr, nullptr, 0},
        // A point named twice: its "Gebaeude" name is the hit, once.
        {"Kloster Mariental", true, PrecompiledUnique, "Klosterkirche", "9200000", 1.0},
        // "sporthalle" is four bytes longer than "sporth": dropped under every strategy.
        {"Sporth", true, PrecompiledUnique, nullptr, nullptr, 0},
        {"Sporth", true, Auto, nullptr, nullptr, 0},
        {"Sporth", true, Grep, nullptr, nullptr, 0},
        {"Sportha", true, PrecompiledUnique, "Sporthalle", "9200100", scoreOf("sporthalle", "sportha", 3)},
        {"Sportha", true, Auto, "Sporthalle", "9200100", scoreOf("sporthalle", "sportha", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.query) + (c.restrict ? " restricted" : "") + " " + std::to_string(c.strategy));
        config.strategy = c.strategy;
        EXPECT_EQ(run(c.query, c.restrict), c.text != nullptr);
        if (c.text == nullptr) {
            EXPECT_TRUE(pass.hits.empty());
            continue;
        }
        ASSERT_EQ(pass.hits.size(), 1u);
        const PoiHit& h = *pass.hits[0];
        EXPECT_EQ(std::string(h.text), c.text);
        EXPECT_EQ(std::string(h.address.slotValues[kSlotSight]), c.text);
        EXPECT_EQ(h.address.slotTypeCodes[kSlotSight], com::kest::quor::base::TypeCode::lookup(true, c.typeCode));
        EXPECT_EQ(h.group, -1);
        EXPECT_DOUBLE_EQ(h.score, c.score);
        EXPECT_EQ(std::string(h.address.slotValues[kSlotCountry]), "Deutschland");
        EXPECT_EQ(pass.config, nullptr);
        EXPECT_TRUE(pass.elements.empty());
    }
    // The town hall's address is completed around its point: Hauptstraße 25 m south, in Neustadt.
    config.strategy = PrecompiledUnique;
    ASSERT_TRUE(run("Rathaus", true));
    const Address& a = pass.hits[0]->address;
    EXPECT_EQ(a.position, pos(town.poi(town.town(), ts::kTownHallCode, "Name", "Rathaus")->position));
    EXPECT_EQ(std::string(a.slotValues[kSlotStreet]), "Hauptstra\xC3\x9F" "e");
    EXPECT_EQ(std::string(a.slotValues[kSlotCity]), "Neustadt");
}

TEST_F(PoiPassTown, CategoriesChooseTypeCodes) {
    const struct {
        const char* category;
        bool hit;
    } cases[] = {
        {nullptr, true}, {"9200000", false}, {"2144000", true}, {"9200000,2144000", true}, {"3501100", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category == nullptr ? "none" : c.category);
        SearchConfig chosen(&db);
        chosen.locale = config.locale;
        if (c.category != nullptr) chosen.parse(std::string("category=") + c.category);
        tokenizer.tokenize(KString("[sight=Rathaus]"), chosen);
        pass.hits.clear();
        EXPECT_EQ(pass.run(chosen, DummyRegion::shared(), tokenizer, false), c.hit);
        EXPECT_EQ(categoryAccepts(chosen, com::kest::quor::base::TypeCode::lookup(true, ts::kTownHallCode)), c.hit);
    }
}

// The hall's north-east corner lies 141 m from the probe, its box centre 472 m (400 m west, 250 m south).
TEST_F(PoiPassTown, AreaCountsByItsBoxCentre) {
    const Position probe = at(ts::kHallProbeEast, ts::kHallProbeNorth);
    const struct {
        double radius;
        bool hit;
    } cases[] = {{200.0, false}, {465.0, false}, {480.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(run("Sporthalle", true, std::make_shared<SphereRegion>(probe, c.radius)), c.hit);
    }
}

}  // namespace
