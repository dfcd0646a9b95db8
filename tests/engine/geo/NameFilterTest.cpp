// The map test of name restrictions over maps from the name-section writer: typed restrictions
// need a table of their type with a matching name, untyped ones any text table (with query marks
// when asked), numeric tables pass without a test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/geo/NameRestriction.h"
#include "engine/base/MapManager.h"
#include "support/GeocodingTownFixture.h"
#include "support/MapFixture.h"
#include "support/NameSectionWriter.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::geo;
using com::kest::base::KVector;
using com::kest::quor::base::internNameType;
using com::kest::quor::base::Map;
using com::kest::quor::base::NameTypeEntry;

const char* type(const char* name) { return name == nullptr ? nullptr : internNameType(name); }

KVector<NameRestriction> restrictions(const std::vector<std::pair<const char*, const char*>>& list) {
    KVector<NameRestriction> out;
    for (const auto& [nameType, pattern] : list) out.emplace_back(type(nameType), NamePattern(pattern, true, 1));
    return out;
}

class NameFilterTest : public ts::MapFixture {
protected:
    Map* load(ts::NameImage& n) { return loadImage(n.image.build()); }
    // Streets, a municipality and a numeric table.
    Map* town() {
        ts::NameImage n;
        n.names->text("Strassenname", {"Hauptstra\xC3\x9F" "e", "Bahnhofstra\xC3\x9F" "e", "Ringstra\xC3\x9F" "e", "Feldweg"});
        n.names->text("Gemeinde", {"Neustadt"});
        n.names->numeric(ts::NameTableKind::unsignedInteger, "Bevoelkerung", 8);
        return load(n);
    }
    // No street names, no numeric table.
    Map* village() {
        ts::NameImage n;
        n.names->text("Gemeinde", {"Altdorf"});
        n.names->text("Ortsname", {"Altdorf", "Neuhof"});
        return load(n);
    }
};

TEST_F(NameFilterTest, TypedRestrictionsNeedAMatchInTheirTable) {
    Map* a = town();
    Map* b = village();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    struct Row {
        std::vector<std::pair<const char*, const char*>> restrictions;
        bool acceptsTown;
        bool acceptsVillage;
    };
    const Row rows[] = {
        {{{"Strassenname", "^haupt"}}, true, false},
        {{{"Strassenname", "^bahnhof"}}, true, false},
        {{{"Strassenname", "^zentral"}}, false, false},
        {{{"Strassenname", "hof"}}, true, false},           // unanchored: the whole table
        {{{"Strassenname", "^feld<p1~1>"}}, true, false},   // the prefix ends at the options
        {{{"Strassenname", "^fedl"}}, false, false},
        {{{"Strassenname", "^fxldweg<p1~1>"}}, false, false},  // one edit, but no name has the prefix
        {{{"Strassenname", "fxldweg<p1~1>"}}, true, false},
        {{{"Bevoelkerung", "^nichts"}}, true, false},       // numeric: no test
        {{{"Gemeinde", "^altd"}}, false, true},
        {{{"Gemeinde", "^neust"}}, true, false},
        {{{"Strassenname", "^haupt"}, {"Gemeinde", "^neust"}}, true, false},
        {{{"Strassenname", "^haupt"}, {"Gemeinde", "^altd"}}, false, false},
        {{{"Gemeinde", "^altd"}, {"Ortsname", "^neuh"}}, false, true},
        {{}, true, true},
    };
    for (const Row& row : rows) {
        const KVector<NameRestriction> list = restrictions(row.restrictions);
        const NameFilter filter(&list, false);
        const std::string label = row.restrictions.empty() ? "none" : row.restrictions.front().second;
        EXPECT_EQ(mapHasMatchingNames(filter, *a), row.acceptsTown) << label;
        EXPECT_EQ(mapHasMatchingNames(filter, *b), row.acceptsVillage) << label;
        const com::kest::quor::access::MapPredicate& predicate = filter;
        EXPECT_EQ(predicate.accept(*a), row.acceptsTown) << label;
    }
    const NameFilter none;
    EXPECT_TRUE(none.accept(*b));
}

// A type the map has no table of rejects it before it is stamped; otherwise the map is stamped,
// matching or not.
TEST_F(NameFilterTest, MissingTableRejectsWithoutStamping) {
    Map* a = town();
    Map* b = village();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ((*NameTypeEntry::get(type("Strassenname")))->tableByMap(b->mapIndex()), -1);
    const KVector<NameRestriction> list = restrictions({{"Gemeinde", "^altd"}, {"Strassenname", "^haupt"}});
    const NameFilter filter(&list, false);
    const std::uint32_t before = b->useStamp();
    EXPECT_FALSE(mapHasMatchingNames(filter, *b));
    EXPECT_EQ(b->useStamp(), before);

    const std::uint32_t townBefore = a->useStamp();
    EXPECT_FALSE(mapHasMatchingNames(filter, *a));  // Gemeinde holds no "altd..."
    EXPECT_NE(a->useStamp(), townBefore);
}

// Untyped restrictions search every text table, or with freeTextOnly those whose name type has a
// query mark; numeric tables are never searched.
TEST_F(NameFilterTest, UntypedRestrictionsAndQueryMarks) {
    Map* a = town();
    ASSERT_NE(a, nullptr);
    const KVector<NameRestriction> neustadt = restrictions({{nullptr, "^neust"}});
    const KVector<NameRestriction> digits = restrictions({{nullptr, "^[0-9]"}});
    NameTypeEntry& streets = **NameTypeEntry::get(type("Strassenname"));
    NameTypeEntry& municipality = **NameTypeEntry::get(type("Gemeinde"));
    NameTypeEntry& population = **NameTypeEntry::get(type("Bevoelkerung"));
    struct Row {
        const char* label;
        bool freeTextOnly;
        std::uint32_t streetMark, municipalityMark, populationMark;
        bool acceptsNeustadt;
        bool acceptsDigits;
    };
    const Row rows[] = {
        {"every table", false, 0, 0, 0, true, false},
        {"no marks", true, 0, 0, 0, false, false},
        {"streets marked", true, 1, 0, 0, false, false},
        {"municipality marked", true, 0, 1, 0, true, false},
        {"numeric table marked", true, 0, 0, 1, false, false},
    };
    for (const Row& row : rows) {
        NameTypeEntry::clearAllQueryMarks();
        streets.queryMark = row.streetMark;
        municipality.queryMark = row.municipalityMark;
        population.queryMark = row.populationMark;
        EXPECT_EQ(mapHasMatchingNames(NameFilter(&neustadt, row.freeTextOnly), *a), row.acceptsNeustadt) << row.label;
        EXPECT_EQ(mapHasMatchingNames(NameFilter(&digits, row.freeTextOnly), *a), row.acceptsDigits) << row.label;
    }
}

// Names whose text lies past the table's data cannot be read: they match nothing, not even a
// pattern that accepts the empty text.
TEST_F(NameFilterTest, UnreadableNamesMatchNothing) {
    for (const bool cut : {false, true}) {
        ts::NameImage n;
        ts::NameTableSpec& t = n.names->text("Strassenname", {"Hauptstra\xC3\x9F" "e", "Feldweg"});
        if (cut) t.overrides.fourthWord = 0;  // text data ends where it starts
        Map* m = load(n);
        ASSERT_NE(m, nullptr) << cut;
        const KVector<NameRestriction> list = restrictions({{"Strassenname", ".*"}});
        EXPECT_EQ(mapHasMatchingNames(NameFilter(&list, false), *m), !cut);
        const KVector<NameRestriction> untyped = restrictions({{nullptr, ".*"}});
        EXPECT_EQ(mapHasMatchingNames(NameFilter(&untyped, false), *m), !cut);
        release(m);
    }
}

// The same on the fixture town: A holds every name type the restrictions use, B only street and
// settlement names.
class NameFilterTownTest : public ts::GeocodingTownFixture {};

TEST_F(NameFilterTownTest, TownAndVillage) {
    const ts::GeocodingTown town = openTown();
    const Map* a = com::kest::quor::base::MapManager::instance().getMap(town.town().index);
    const Map* b = com::kest::quor::base::MapManager::instance().getMap(town.village().index);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    struct Row {
        std::vector<std::pair<const char*, const char*>> restrictions;
        bool acceptsTown;
        bool acceptsVillage;
        bool stampsVillage;
    };
    const Row rows[] = {
        {{{"Gemeinde", "^neus"}}, true, false, false},            // B has no municipality names
        {{{"Strassenname", "^haup"}}, true, false, true},         // B's street is Dorfstraße
        {{{"Strassenname", "^dorf"}}, false, true, true},
        {{{"Strassenname", "^zentral"}}, false, false, true},
        {{{"Strassenname", "hauptstrasse"}}, true, false, true},  // "Hauptstraße" and "HAUPTSTRASSE" fold alike
        {{{"Bevoelkerung", "^keine"}}, true, false, false},       // numeric: no test
        {{{"Stadtname", "^altd"}}, false, true, true},
        {{{"Stadtname", "^sankt g"}}, true, false, true},
        {{{"Strassenname", "^m\xC3\xBCller"}}, true, false, true},
        {{{"Hausnummer", "^5$"}, {"Strassenname", "^haupt"}}, true, false, false},
    };
    for (const Row& row : rows) {
        const KVector<NameRestriction> list = restrictions(row.restrictions);
        const NameFilter filter(&list, false);
        const std::string label = row.restrictions.front().second;
        const std::uint32_t before = b->useStamp();
        EXPECT_EQ(filter.accept(*a), row.acceptsTown) << label;
        EXPECT_EQ(filter.accept(*b), row.acceptsVillage) << label;
        EXPECT_EQ(b->useStamp() != before, row.stampsVillage) << label;
    }
}

// Only the park's sight name begins with "stadtp": found by an untyped restriction only while its
// name type carries a query mark (or when every text table counts).
TEST_F(NameFilterTownTest, FreeTextOnlyNeedsTheQueryMark) {
    const ts::GeocodingTown town = openTown();
    const Map* a = com::kest::quor::base::MapManager::instance().getMap(town.town().index);
    ASSERT_NE(a, nullptr);
    const KVector<NameRestriction> park = restrictions({{nullptr, "^stadtp"}});
    NameTypeEntry::clearAllQueryMarks();
    EXPECT_TRUE(NameFilter(&park, false).accept(*a));
    EXPECT_FALSE(NameFilter(&park, true).accept(*a));
    (*NameTypeEntry::get(type("Strassenname")))->queryMark = 1;
    (*NameTypeEntry::get(type("Stadtname")))->queryMark = 1;
    EXPECT_FALSE(NameFilter(&park, true).accept(*a));
    (*NameTypeEntry::get(type("Sehenswuerdigkeit")))->queryMark = 1;
    EXPECT_TRUE(NameFilter(&park, true).accept(*a));
}

}  // namespace
