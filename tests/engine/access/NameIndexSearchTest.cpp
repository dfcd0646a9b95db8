// Name-index searches over several maps of one database: which maps and tables the options let
// through, the range strategy's count, cut and byte order, the grouping strategy's limits, and
// resolving a name reference. Expected texts are worked out by hand from the maps below.
#include "engine/access/NameIndexSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NameIndexFixture.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Region.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"

namespace {

using namespace nameindex;
using com::kest::quor::access::BoundingBoxRegion;
using com::kest::quor::access::NameRecord;
using com::kest::quor::access::NameRecordList;
using com::kest::quor::access::searchNameIndex;
using com::kest::quor::base::NameTypeEntry;
using Texts = std::vector<std::string>;
constexpr auto kText = ts::NameTableKind::text;

// Map A, longitudes 0 to 10: Ortsname (with name-feature index), Strassenname, a numeric and an
// empty table, and a name type no type code carries.
ts::NameIndexMapSpec mapA() {
    ts::NameIndexMapSpec spec;
    spec.typeCodes = {carrying("41000001", 0, "Point", {"Ortsname", "Postleitzahl", "Leer"}),
                      carrying("41000002", 1, "LineString", {"Strassenname"}),
                      carrying("41000004", 2, "Point", {"Verwaist"})};
    spec.tables = {{"Ortsname", kText, {"Neustadt-Nord", "Neustadt-West", "Neuburg", "Berlin", "Zeta", "alpha"}, true},
                   {"Strassenname", kText, {"Hauptstrasse", "Neuweg", "Bahnhofstrasse"}},
                   {"Postleitzahl", ts::NameTableKind::unsignedInteger, {}},
                   {"Leer", kText, {}},
                   {"Unbekannt", kText, {"Neuland"}}};
    return spec;
}

// Map B, longitudes 20 to 30.
ts::NameIndexMapSpec mapB() {
    ts::NameIndexMapSpec spec;
    spec.minX = 20;
    spec.maxX = 30;
    spec.typeCodes = {carrying("41000002", 0, "LineString", {"Strassenname"}),
                      carrying("41000003", 1, "LinearRing", {"Gebiet"})};
    spec.tables = {{"Strassenname", kText, {"Neugasse", "Ringstrasse"}}, {"Gebiet", kText, {"Neuenhain", "Altstadt"}}};
    return spec;
}

// Map C, longitudes 40 to 50, in the older folding.
ts::NameIndexMapSpec mapC() {
    ts::NameIndexMapSpec spec;
    spec.compileTime = ts::plainFoldingTime;
    spec.minX = 40;
    spec.maxX = 50;
    spec.typeCodes = {carrying("41000001", 0, "Point", {"Ortsname"})};
    spec.tables = {{"Ortsname", kText, {"Neuhof", "Aachen", "Neustadt"}}};
    return spec;
}

const Texts kA0 = {"Neustadt-Nord", "Neustadt-West", "Neuburg", "Berlin", "Zeta", "alpha"};
const Texts kA1 = {"Hauptstrasse", "Neuweg", "Bahnhofstrasse"};
const Texts kB0 = {"Neugasse", "Ringstrasse"};
const Texts kB1 = {"Neuenhain", "Altstadt"};
const Texts kC0 = {"Neuhof", "Aachen", "Neustadt"};

Texts sorted(std::vector<Texts> parts) {
    Texts out;
    for (const Texts& p : parts) out.insert(out.end(), p.begin(), p.end());
    std::sort(out.begin(), out.end());
    return out;
}

class NameIndexSearchTest : public NameIndexFixture {
protected:
    void SetUp() override {
        open({mapA(), mapB(), mapC()});
        ASSERT_EQ(indexes, (std::vector<std::uint16_t>{0, 1, 2}));
    }
    std::uint32_t search(const char* query, const char* options, const com::kest::quor::access::Region* region = nullptr) {
        return searchNameIndex(&db, query, options, list, region);
    }
    NameRecordList list;
};

TEST_F(NameIndexSearchTest, MapsLoadWithTheDeclaredNameTypes) {
    struct Expected {
        const char* type;
        std::int32_t totalTables;
        std::uint8_t shapes;
    };
    for (const Expected& e : {Expected{"Ortsname", 2, 1}, Expected{"Strassenname", 2, 2}, Expected{"Gebiet", 1, 4},
                              Expected{"Postleitzahl", 1, 1}, Expected{"Leer", 1, 1}, Expected{"Unbekannt", 1, 0},
                              Expected{"Verwaist", 0, 1}}) {
        const char* type = com::kest::quor::base::internNameType(e.type, 0, false);
        ASSERT_NE(type, nullptr) << e.type;
        const NameTypeEntry& entry = **NameTypeEntry::get(type);
        EXPECT_EQ(entry.totalTables, e.totalTables) << e.type;
        EXPECT_EQ(entry.shapes, e.shapes) << e.type;
    }
    const NameTypeEntry& streets = **NameTypeEntry::get(com::kest::quor::base::internNameType("Strassenname", 0, false));
    EXPECT_EQ(streets.tableByMap(0), 1);
    EXPECT_EQ(streets.tableByMap(1), 0);
    EXPECT_EQ(streets.tableByMap(2), -1);
    for (std::size_t m = 0; m < models.size(); ++m) {
        ASSERT_EQ(map(m).names().tableCount(), models[m].tables.size());
        for (std::uint32_t t = 0; t < map(m).names().tableCount(); ++t) {
            const auto& table = map(m).names().table(t);
            EXPECT_STREQ(table.typeName(), models[m].tables[t].nameType.c_str());
            if (table.kind() == com::kest::quor::base::nameKindText) {
                EXPECT_EQ(table.nameCount(), models[m].tables[t].names.size());
            }
        }
    }
    EXPECT_NE(map(0).names().table(0).nameFeatureIndex, nullptr);
    EXPECT_EQ(map(0).names().table(1).nameFeatureIndex, nullptr);
}

TEST_F(NameIndexSearchTest, OptionsChooseMapsAndTables) {
    const Texts all = sorted({kA0, kA1, kB0, kB1, kC0});
    const Texts none;
    struct Case {
        const char* options;
        Texts expected;
    };
    const std::vector<Case> cases = {
        {"", all},
        {"types=All,Foo", all},
        {"types=Foo", none},
        {"types=Verwaist", none},  // declared, but no map has a table of it
        {"types=,", none},  // given, without an entry
        {"types=", all},    // an empty value is no entry of the option text
        {"types=Foo,Ortsname", sorted({kA0, kC0})},
        {"types=Unbekannt", none},  // no type code carries it
        {"shapes=Point,Foo", sorted({kA0, kC0})},
        {"shapes=Foo", none},
        {"shapes=,", none},
        {"shapes=All,Foo", all},
        {"shapes=Line,Ring", sorted({kA1, kB0, kB1})},
        {"map-ids=x", all},
        {"map-ids=2,x", all},
        {"map-ids=0x1", sorted({kB0, kB1})},
        {"map-ids=1,3", sorted({kB0, kB1})},
        {"map-ids=010", none},  // octal 8
        {"map-ids=-1", none},
        {"map-ids=65536", none},
        {"map-ids=", all},
        {"direct_access=true", sorted({kA0})},
        {"direct_access=false", all},
        {"max-num=abc", all},
        {"max-num=4294967295", all},
        {"strategy=Other|separator=-", all},
    };
    for (const Case& c : cases) {
        search("", c.options);
        EXPECT_EQ(texts(list), c.expected) << c.options;
    }
}

TEST_F(NameIndexSearchTest, RegionSkipsMapsOutsideIt) {
    const BoundingBoxRegion region(1, 1, 5, 5);
    search("", "", &region);
    EXPECT_EQ(texts(list), sorted({kA0, kA1}));
    const BoundingBoxRegion between(11, 1, 19, 5);
    EXPECT_EQ(search("", "", &between), 0u);
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(NameIndexSearchTest, RangeCountsCandidatesAndSortsByBytes) {
    // Candidates of "Neu": three in A0, one each in A1, B0 and B1, two in C0.
    const Texts neu = {"Neuburg",  "Neuenhain",     "Neugasse",      "Neuhof",
                       "Neustadt", "Neustadt-Nord", "Neustadt-West", "Neuweg"};
    EXPECT_EQ(search("^Neu", ""), 8u);
    EXPECT_EQ(texts(list), neu);
    for (std::uint32_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].extra, 0u);

    EXPECT_EQ(search("^Neu", "max-num=2"), 8u);
    EXPECT_EQ(texts(list), (Texts{"Neuburg", "Neuenhain"}));

    // Capitals before small letters, a text before its extensions.
    search("", "types=Ortsname");
    EXPECT_EQ(texts(list), (Texts{"Aachen", "Berlin", "Neuburg", "Neuhof", "Neustadt", "Neustadt-Nord",
                                  "Neustadt-West", "Zeta", "alpha"}));

    // The list is emptied first.
    EXPECT_EQ(search("^Xyz", ""), 0u);
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(NameIndexSearchTest, GroupingWithSeparatorAcrossMaps) {
    EXPECT_EQ(search("^Neu", "strategy=PrecompiledUnique|separator=-"), 6u);
    // neuburg, neuenhain, neugasse, neuhof, neustadt (A's two, then C's), neuweg.
    EXPECT_EQ(texts(list), (Texts{"Neuburg", "Neuenhain", "Neugasse", "Neuhof", "Neustadt-Nord", "Neustadt-West",
                                  "Neustadt", "Neuweg"}));
    EXPECT_EQ(list[4].mapIndex, 0);
    EXPECT_EQ(list[6].mapIndex, 2);

    EXPECT_EQ(search("^Neu", "strategy=PrecompiledUnique|separator=-|max-different=2"), 2u);
    EXPECT_EQ(texts(list), (Texts{"Neuburg", "Neuenhain"}));
}

TEST_F(NameIndexSearchTest, ResolveChecksMapTableAndNumber) {
    struct Case {
        std::uint32_t table;
        std::uint32_t number;
        bool resolves;
        const char* text;
    };
    const std::vector<std::string>& stored = models[0].tables[0].names;
    for (const Case& c : {Case{0, 1, true, stored[1].c_str()}, Case{1, 2, true, models[0].tables[1].names[2].c_str()},
                          Case{9, 0, false, ""}, Case{0, 6, false, ""}, Case{0, 0xFFFFFFFFu, false, ""}}) {
        NameRecord record(indexes[0], c.table, c.number, 0);
        EXPECT_EQ(record.resolve(), c.resolves) << c.table << " " << c.number;
        EXPECT_EQ(record.resolved, c.resolves ? 1 : 0);
        EXPECT_EQ(record.text, c.text);
    }
    ASSERT_TRUE(db.closeAllMaps());
    NameRecord gone(indexes[0], 0, 1, 0);
    EXPECT_FALSE(gone.resolve());
    EXPECT_EQ(gone.resolved, 0);
}

class NameIndexGroupingTest : public NameIndexFixture {};

TEST_F(NameIndexGroupingTest, MaxNumAloneLimitsGroupsAndRecords) {
    ts::NameIndexMapSpec spec;
    spec.typeCodes = {carrying("41000001", 0, "Point", {"Ortsname"})};
    std::vector<std::string> names;
    for (int i = 0; i < 15; ++i) {
        const std::string digits = (i < 10 ? "0" : "") + std::to_string(i);
        names.push_back("G" + digits);
        names.push_back("g" + digits);
    }
    spec.tables = {{"Ortsname", kText, names}};
    open({spec});
    NameRecordList list;
    EXPECT_EQ(searchNameIndex(&db, "^G", "strategy=PrecompiledUnique|max-num=10", list, nullptr), 10u);
    ASSERT_EQ(list.size(), 10u);
    // Ten groups of two records: the first five groups' records survive the cut.
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(folded(std::string(list[i].text), ts::asciiFoldingTime), "g0" + std::to_string(i / 2)) << i;
    }
}

TEST_F(NameIndexGroupingTest, UnorderedStopsAfterTheTableThatFillsTheGroups) {
    ts::NameIndexMapSpec first;
    first.typeCodes = {carrying("41000001", 0, "Point", {"Ortsname"})};
    first.tables = {{"Ortsname", kText, {"a", "b", "c"}}};
    ts::NameIndexMapSpec second = first;
    second.tables = {{"Ortsname", kText, {"aa"}}};
    open({first, second});
    NameRecordList list;

    const std::uint32_t stampBefore = map(1).useStamp();
    EXPECT_EQ(searchNameIndex(&db, "^", "strategy=PrecompiledUnique|max-different=2|ordered=false", list, nullptr), 2u);
    EXPECT_EQ(texts(list), (Texts{"a", "b"}));
    EXPECT_EQ(map(1).useStamp(), stampBefore);

    EXPECT_EQ(searchNameIndex(&db, "^", "strategy=PrecompiledUnique|max-different=2", list, nullptr), 2u);
    EXPECT_EQ(texts(list), (Texts{"a", "aa"}));
    EXPECT_NE(map(1).useStamp(), stampBefore);
}

}  // namespace
