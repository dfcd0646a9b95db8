// The pattern strategies on the town: which elements a query's patterns find, what each result
// carries, and the options that restrict the walk.
#include "engine/geo/PatternStrategy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/access/Database.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/geo/Geocoder.h"
#include "support/GeocodingTownFixture.h"

namespace {

namespace ts = velmo::testsupport;
using com::kest::base::KString;
using com::kest::quor::access::Position;
using com::kest::quor::geo::Address;
using com::kest::quor::geo::Geocoder;
using com::kest::quor::geo::SearchConfig;
namespace base = com::kest::quor::base;
namespace geo = com::kest::quor::geo;

const std::string kHaupt = "Hauptstra\xC3\x9F" "e";
const std::string kBahnhof = "Bahnhofstra\xC3\x9F" "e";

using Labels = std::multiset<std::string>;

class PatternRun : public ts::GeocodingTownFixture {
protected:
    void SetUp() override { town = openTown(); }

    Position at(double x, double y) const {
        const ts::TilePoint p = town.onPlan(x, y);
        return Position{p.x, p.y};
    }
    Position node(const std::string& name) const {
        const ts::TilePoint p = town.town().nodes.at(name);
        return Position{p.x, p.y};
    }
    // "lon,lat" of a plan position, the inverse of the engine's degree scale.
    std::string lonLat(double x, double y) const {
        const Position p = at(x, y);
        char text[64];
        std::snprintf(text, sizeof text, "%.12f,%.12f", p.x / 4294967295.0 * 360.0 - 180.0,
                      p.y / 4294967295.0 * 180.0 - 90.0);
        return text;
    }
    Geocoder::Results run(std::int32_t strategy, const std::string& query, std::int32_t maxNum = -1) {
        Geocoder geocoder;
        SearchConfig config(&db);
        config.strategy = strategy;
        config.maxNum = maxNum;
        Geocoder::Results results;
        const std::int32_t count = geocoder.search(&results, KString(query), &config);
        EXPECT_EQ(count, static_cast<std::int32_t>(results.size()));
        return results;
    }
    static std::string field(const Address& a, const char* key) {
        const auto it = a.extraFields.find(KString(key));
        return it == a.extraFields.end() ? std::string() : std::string(it->second);
    }
    // A result by its most telling name: the house number, the street, else the first name found.
    static std::string label(const Address& a) {
        for (const char* key : {"Hausnummer", "Strassenname", "Bahnhofname", "Name", "Stadtname"}) {
            const std::string v = field(a, key);
            if (!v.empty()) return std::string(key) + "=" + v;
        }
        return "?";
    }
    static Labels labels(const Geocoder::Results& r) {
        Labels out;
        for (const Address& a : r) out.insert(label(a));
        return out;
    }
    static std::set<std::string> distinct(const Geocoder::Results& r) {
        const Labels all = labels(r);
        return {all.begin(), all.end()};
    }
    ts::GeocodingTown town;
};

// The house-number points of the town and the area house9, all on Hauptstraße (house7 spelt
// "HAUPTSTRASSE", which folds alike).
const Labels kHauptHouses = {"Hausnummer=1", "Hausnummer=2", "Hausnummer=3", "Hausnummer=5", "Hausnummer=5",
                             "Hausnummer=7", "Hausnummer=9", "Hausnummer=10", "Hausnummer=11"};

Labels housesOf(const Labels& all) {
    Labels out;
    for (const std::string& l : all) {
        if (l.rfind("Hausnummer=", 0) == 0) out.insert(l);
    }
    return out;
}

TEST_F(PatternRun, GrepQueriesFindTheModelsElements) {
    struct Case {
        const char* query;
        Labels houses;                 // house-number results, as a multiset
        std::set<std::string> others;  // the labels of every other result
    };
    const std::vector<Case> cases = {
        // Every element with a name holding "haupt": the houses and Hauptstraße's elements.
        {"Haupt", kHauptHouses, {"Strassenname=" + kHaupt}},
        {"[Strassenname=^haupt]", kHauptHouses, {"Strassenname=" + kHaupt}},
        // A reserved key restricts nothing.
        {"[order=none] Haupt", kHauptHouses, {"Strassenname=" + kHaupt}},
        {"[Hausnummer=^1]", {"Hausnummer=1", "Hausnummer=10", "Hausnummer=11"}, {}},
        // Two words in two groups, each required: "11" also holds on the range text "1,,11" of A-C-D.
        {"Haupt, 11", {"Hausnummer=11"}, {"Strassenname=" + kHaupt}},
        {"Bahnhof", {}, {"Strassenname=" + kBahnhof, "Bahnhofname=Neustadt Bahnhof"}},
        {"Bahnhof [free-text-fields=Strassenname]", {}, {"Strassenname=" + kBahnhof}},
        // The typed restriction is not subject to the free-text marks.
        {"[Bahnhofname=bahnhof][free-text-fields=Strassenname]", {}, {"Bahnhofname=Neustadt Bahnhof"}},
        // An unknown name type, one that no loaded map has, a pattern TRE refuses, a bad track.
        {"[Nosuchtype=x] Haupt", {}, {}},
        {"[Hausnummer=a{2,1}]", {}, {}},
        {"[track=10,1] Haupt", {}, {}},
        {"Nirgendwo", {}, {}},
    };
    // "Gebaeude" is pooled by the strategies but only the town hall's map carries it; a name type
    // that no map has must exist in the pool to test its zero count.
    base::internNameType("Nirgendtyp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const Geocoder::Results r = run(geo::Grep, c.query);
        EXPECT_EQ(housesOf(labels(r)), c.houses);
        std::set<std::string> others;
        for (const std::string& l : labels(r)) {
            if (l.rfind("Hausnummer=", 0) != 0) others.insert(l);
        }
        EXPECT_EQ(others, c.others);
    }
    EXPECT_TRUE(run(geo::Grep, "[Nirgendtyp=x] Haupt").empty());
}

TEST_F(PatternRun, FreeTextMarksStayAfterTheRun) {
    run(geo::Grep, "Bahnhof [free-text-fields=Strassenname, Nosuchtype]");
    const char* street = base::internNameType("Strassenname", 0, false);
    const char* station = base::internNameType("Bahnhofname", 0, false);
    ASSERT_NE(street, nullptr);
    ASSERT_NE(station, nullptr);
    EXPECT_NE((*base::NameTypeEntry::get(street))->queryMark, 0u);
    EXPECT_EQ((*base::NameTypeEntry::get(station))->queryMark, 0u);
    EXPECT_EQ(base::internNameType("Nosuchtype", 0, false), nullptr);
}

TEST_F(PatternRun, MaxNumStopsTheWalk) {
    const std::size_t all = run(geo::Grep, "Haupt").size();
    ASSERT_GT(all, 9u);
    EXPECT_TRUE(run(geo::Grep, "Haupt", 0).empty());
    EXPECT_EQ(run(geo::Grep, "Haupt", 3).size(), 3u);
    EXPECT_EQ(run(geo::Brudix, "Haupt", 2).size(), 2u);
}

TEST_F(PatternRun, GrepResultCarriesNamesSightTypeCodeAndSlots) {
    const Geocoder::Results r = run(geo::Grep, "[Hausnummer=^3$]");
    ASSERT_EQ(r.size(), 1u);
    const Address& a = r[0];
    EXPECT_EQ(a.position, node("house3"));
    std::map<std::string, std::string> fields;
    for (const auto& [k, v] : a.extraFields) fields[std::string(k)] = std::string(v);
    const std::map<std::string, std::string> expected = {
        {"Hausnummer", "3"}, {"Strassenname", kHaupt}, {"ftypes", "71011310"},
        {"provider", "Velmo Karten"}, {"source", "Landesvermessung"}};
    EXPECT_EQ(fields, expected);
    // Slots from the names, country and state from map A's groups; the street name is name-like.
    EXPECT_EQ(std::string(a.slotValues[geo::kSlotHouseNumber]), "3");
    EXPECT_EQ(std::string(a.slotValues[geo::kSlotStreet]), kHaupt);
    EXPECT_EQ(std::string(a.slotValues[geo::kSlotSight]), kHaupt);
    EXPECT_EQ(std::string(a.slotValues[geo::kSlotCountry]), "Deutschland");
    EXPECT_EQ(std::string(a.slotValues[geo::kSlotState]), "Bayern");
    EXPECT_TRUE(a.slotValues[geo::kSlotZip].empty());
    EXPECT_TRUE(a.slotValues[geo::kSlotCity].empty());
}

TEST_F(PatternRun, GrepZipAndSightRules) {
    struct Case {
        const char* query;
        const char* zip;
        const char* sight;
    };
    const std::vector<Case> cases = {
        // Postcode points only ("ftypes"): the roads carry the sides too.
        {"[ftypes=71011190][Postleitzahl (links)=12345][Postleitzahl (rechts)=12345]", "12345", ""},
        {"[ftypes=71011190][Postleitzahl=12340]", "12340", ""},  // sides differ: the zip name stays
        {"[ftypes=71011190][Postleitzahl (links)=12346]", "12346", ""},
        {"[ftypes=71011190][Postleitzahl=12399]", "12345", ""},  // the left side alone replaces it
        {"[Gebaeude=altes]", "", "Rathaus"},  // the first name-like name, "Name", comes first
        {"Stadtpark", "", "Stadtpark"},
        {"[Bahnhofname=bahnhof]", "", "Neustadt Bahnhof"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const Geocoder::Results r = run(geo::Grep, c.query);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(std::string(r[0].slotValues[geo::kSlotZip]), c.zip);
        EXPECT_EQ(std::string(r[0].slotValues[geo::kSlotSight]), c.sight);
    }
}

TEST_F(PatternRun, AddressFieldsCompleteThenKeepTheListedSlots) {
    const Geocoder::Results r = run(geo::Grep, "[Hausnummer=^11$][address-fields=city, zip]");
    ASSERT_EQ(r.size(), 1u);
    // house11 lies 15 m north of A-C-D, whose left postcode is 12345, in the municipality Neustadt
    // (the old town's "Altstadt" is a municipality too, and nearer: the completion picks the city).
    EXPECT_EQ(std::string(r[0].slotValues[geo::kSlotZip]), "12345");
    EXPECT_FALSE(r[0].slotValues[geo::kSlotCity].empty());
    for (std::uint32_t s = 0; s < geo::ADDRESS_SLOT_COUNT; ++s) {
        if (s != geo::kSlotZip && s != geo::kSlotCity) {
            EXPECT_TRUE(r[0].slotValues[s].empty()) << s;
        }
    }
}

TEST_F(PatternRun, TrackAlongHauptstrasseKeepsItsCorridor) {
    // 40 m either side of A to E: the houses 15 m off the street and the area house9 20 m north.
    const std::string track = "[track=40," + lonLat(100, 300) + "," + lonLat(900, 300) + "] ";
    EXPECT_EQ(housesOf(labels(run(geo::Grep, track + "[Hausnummer=.]"))), kHauptHouses);
    // house4 lies 50 m south of the street: outside.
    const Geocoder::Results far = run(geo::Grep, track + "[Hausnummer=^4$]");
    EXPECT_TRUE(far.empty());
    EXPECT_EQ(run(geo::Grep, "[Hausnummer=^4$]").size(), 1u);
}

TEST_F(PatternRun, BrudixFindsPointsOnly) {
    EXPECT_TRUE(run(geo::Brudix, "Ringstra").empty());
    EXPECT_FALSE(run(geo::Grep, "Ringstra").empty());
    for (const char* query : {"Rathaus", "Rathaus [address-fields=city,zip]"}) {
        SCOPED_TRACE(query);
        const Geocoder::Results r = run(geo::Brudix, query);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].position, node("townhall"));
        std::map<std::string, std::string> fields;
        for (const auto& [k, v] : r[0].extraFields) fields[std::string(k)] = std::string(v);
        const std::map<std::string, std::string> expected = {{"Name", "Rathaus"},
                                                             {"Gebaeude", "Altes Rathaus"},
                                                             {"provider", "Velmo Karten"},
                                                             {"source", "Landesvermessung"}};
        EXPECT_EQ(fields, expected);
        for (std::uint32_t s = 0; s < geo::ADDRESS_SLOT_COUNT; ++s) EXPECT_TRUE(r[0].slotValues[s].empty()) << s;
    }
    // Points of the houses (house4 too), not the area house9.
    Labels points = kHauptHouses;
    points.erase("Hausnummer=9");
    points.insert("Hausnummer=4");
    EXPECT_EQ(labels(run(geo::Brudix, "[Hausnummer=.]")), points);
}

TEST_F(PatternRun, OrderGivesNearestFirstWithinTheDistance) {
    // From the station (500, 420): the town point (450, 350) lies 86 m off, the suburb (450, 650)
    // 235 m, Sankt Georgen 3.5 km.
    const std::string order = "[order=distance," + lonLat(500, 420) + ",200] Neustadt";
    const Geocoder::Results r = run(geo::Brudix, order);
    std::vector<std::string> got;
    for (const Address& a : r) got.push_back(label(a));
    EXPECT_EQ(got, (std::vector<std::string>{"Bahnhofname=Neustadt Bahnhof", "Stadtname=Neustadt"}));
    // Unordered, the suburb and Sankt Georgen come too.
    EXPECT_EQ(distinct(run(geo::Brudix, "[ftypes=71010830,71010890,71010860] Neustadt")),
              (std::set<std::string>{"Stadtname=Neustadt", "Stadtname=Neustadt-Nord"}));
}

TEST_F(PatternRun, ProviderAndSourceComeFromTheElementsMap) {
    // Map A carries both groups, map B neither: its elements get no such fields.
    struct Case {
        std::int32_t strategy;
        const char* query;
        const char* provider;  // null: no field
    };
    const std::vector<Case> cases = {
        {geo::Grep, "[Strassenname=^Dorf]", nullptr},
        {geo::Grep, "[Strassenname=^Feld]", "Velmo Karten"},
        {geo::Brudix, "[Stadtname=^Altdorf]", nullptr},
        {geo::Brudix, "[Bahnhofname=.]", "Velmo Karten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const Geocoder::Results r = run(c.strategy, c.query);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].extraFields.count(KString("provider")), c.provider == nullptr ? 0u : 1u);
        EXPECT_EQ(r[0].extraFields.count(KString("source")), c.provider == nullptr ? 0u : 1u);
        if (c.provider != nullptr) {
            EXPECT_EQ(field(r[0], "provider"), c.provider);
        }
    }
}

TEST_F(PatternRun, GrepOrderGivesNearestFirstOverAllKinds) {
    // From house11 (420, 315) within 60 m: house11 itself, Hauptstraße's element A-C-D 15 m south,
    // house10 (400, 285) 36 m off; D (500, 300), where D-E begins, lies 81 m away, house5west
    // 170 m and the area house9 130 m.
    const std::string order = "[order=distance," + lonLat(420, 315) + ",60] Haupt";
    std::vector<std::string> got;
    for (const Address& a : run(geo::Grep, order)) got.push_back(label(a));
    EXPECT_EQ(got, (std::vector<std::string>{"Hausnummer=11", "Strassenname=" + kHaupt, "Hausnummer=10"}));
}

TEST(PatternKeys, ReservedKeysAreWholeItems) {
    for (const char* key : {"max-num", "order", "track", "free-text-fields", "address-fields", "ftypes", "more"}) {
        EXPECT_TRUE(geo::isReservedOptionKey(key)) << key;
    }
    for (const char* key : {"", "ord", "max", "num|limit", "Order", "Strassenname"}) {
        EXPECT_FALSE(geo::isReservedOptionKey(key)) << key;
    }
}

}  // namespace
