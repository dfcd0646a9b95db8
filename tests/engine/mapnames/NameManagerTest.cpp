// Name tables read from maps written by the test writer, compared with the writer's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NameMapFixture.h"
#include "engine/access/NameRecord.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameMatching.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"

namespace mapnames {
namespace {

using namespace com::kest::quor::base;
using com::kest::base::KString;

NameTypeEntry& entryOf(const char* nameType) { return **NameTypeEntry::get(internNameType(nameType)); }

std::string nameAt(const NameTable& t, std::uint32_t k) {
    KString out("unset");
    if (!NameManager::getName(t, k, out)) return "<false>";
    return std::string(out);
}

TEST_F(NameMapFixture, TextTableCountsAndIndexWidths) {
    NameImage n;
    n.names->text("Vier", {"dd", "aa", "cc", "bb"}).entryWidth = 8;
    n.names->text("Eins", {"solo"});
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const NameManager& names = m->names();
    ASSERT_EQ(names.tableCount(), 2u);
    const NameTable& four = names.table(0);
    // Kind word 0 and second word 40 relative to the end of the definitions: 40 / 8 - 1 names.
    EXPECT_EQ(four.kindWord, n.names->model().definitionsEndBit);
    EXPECT_EQ(four.secondWord - four.kindWord, 40u);
    EXPECT_EQ(four.nameCount(), 4u);
    EXPECT_EQ(four.indexWidth, 2u);
    EXPECT_EQ(names.indexWidth(0), 2u);
    EXPECT_EQ(names.table(1).nameCount(), 1u);
    EXPECT_EQ(names.indexWidth(1), 0u);
    EXPECT_EQ(names.indexWidth(2), 0u);
    EXPECT_EQ(NameManager::nameKind(four), nameKindText);
    EXPECT_STREQ(four.typeName(), "Vier");
    EXPECT_EQ(four.typeName(), internNameType("Vier"));
    EXPECT_EQ(four.compileTime, asciiFoldingTime);
    for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(nameAt(four, k), n.names->model().tables[0].names[k]);
    EXPECT_EQ(nameAt(names.table(1), 0), "solo");

    // Out of range: false and the output left alone.
    EXPECT_EQ(nameAt(four, 4), "<false>");
    EXPECT_EQ(nameAt(four, 0xFFFFFFFFu), "<false>");
    KString out("unset");
    EXPECT_FALSE(NameManager::getName(four, 4, out));
    EXPECT_EQ(out, "unset");

    // The writer's absolute positions are the engine's.
    const auto& model = n.names->model().tables[0];
    EXPECT_EQ(four.kindWord, model.offsetArrayBit);
    EXPECT_EQ(four.secondWord, model.offsetArrayEndBit);
    EXPECT_EQ(four.thirdWord, model.textDataBit);
    EXPECT_EQ(four.fourthWord, model.textDataEndBit);
    EXPECT_EQ(names.indexRegionSize(), n.names->model().indexRegionSize);
    EXPECT_EQ(names.dataRegionSize(), n.names->model().dataRegionSize);
    EXPECT_EQ(m->reader().headerEnd(), n.names->model().endBit - 1);
}

TEST_F(NameMapFixture, NumericTablesAndTheirTexts) {
    NameImage n;
    auto& u = n.names->numeric(ts::NameTableKind::unsignedInteger, "Hausnummer", 8);
    u.scaleExponent = -1;
    u.scaleMantissa = 5;
    u.offset = 10;
    auto& s = n.names->numeric(ts::NameTableKind::signedInteger, "Hoehe", 8);
    s.offset = -100;
    auto& f = n.names->numeric(ts::NameTableKind::floating, "Breite", 6);
    f.exponentWidth = 2;
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const NameManager& names = m->names();
    const NameTable& ut = names.table(0);
    const NameTable& st = names.table(1);
    const NameTable& ft = names.table(2);
    EXPECT_EQ(NameManager::nameKind(ut), nameKindUnsigned);
    EXPECT_EQ(NameManager::nameKind(st), nameKindSigned);
    EXPECT_EQ(NameManager::nameKind(ft), nameKindFloating);
    // Integer tables keep 0 as second word; numeric tables index with their entry width.
    EXPECT_EQ(ut.secondWord, 0u);
    EXPECT_EQ(ft.secondWord, 2u);
    EXPECT_EQ(ut.indexWidth, 8u);
    EXPECT_EQ(ft.indexWidth, 6u);
    EXPECT_EQ(static_cast<std::int32_t>(ut.fourthWord), -1);
    EXPECT_EQ(static_cast<std::int32_t>(ut.fifthWord), 5);

    // 6 x 0.5 + 10.
    EXPECT_EQ(ut.unsignedValue(6), 13u);
    EXPECT_EQ(nameAt(ut, 6), "13");
    // 1 x 1 - 100.
    EXPECT_EQ(st.intValue(1), -99);
    EXPECT_EQ(nameAt(st, 1), "-99");
    // 0x13: c = 6 - 2 = 4, d = 1, f = 3: (3 + 1) x 2.
    EXPECT_EQ(ft.doubleValue(0x13), 8.0);
    EXPECT_EQ(nameAt(ft, 0x13), "8");
    // No upper bound on k for numeric tables.
    EXPECT_EQ(nameAt(ut, 1000000), "500010");
}

TEST_F(NameMapFixture, ValuesReadAcrossKinds) {
    NameImage n;
    auto& big = n.names->numeric(ts::NameTableKind::unsignedInteger, "U", 32);
    big.scaleExponent = 0;
    auto& huge = n.names->numeric(ts::NameTableKind::unsignedInteger, "U9", 8);
    huge.scaleExponent = 9;
    huge.scaleMantissa = 5;
    auto& s = n.names->numeric(ts::NameTableKind::signedInteger, "S", 8);
    s.offset = -100;
    auto& neg = n.names->numeric(ts::NameTableKind::floating, "F", 6);
    neg.exponentWidth = 2;
    neg.offsetExponent = -1;
    neg.offsetMantissa = -35;
    auto& tenth = n.names->numeric(ts::NameTableKind::floating, "F1", 6);
    tenth.exponentWidth = 2;
    tenth.offsetExponent = -1;
    tenth.offsetMantissa = 1;
    auto& wide = n.names->numeric(ts::NameTableKind::floating, "F2", 4);
    wide.exponentWidth = 6;  // wider than the entry: c wraps, d = 0, f = k
    n.names->text("T", {"12"});
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const NameManager& names = m->names();
    const NameTable& u = names.table(0);
    const NameTable& u9 = names.table(1);
    const NameTable& st = names.table(2);
    const NameTable& f = names.table(3);
    const NameTable& f1 = names.table(4);
    const NameTable& f2 = names.table(5);
    const NameTable& t = names.table(6);

    EXPECT_EQ(u.unsignedValue(3000000000u), 3000000000u);
    EXPECT_EQ(u.intValue(3000000000u), static_cast<std::int32_t>(3000000000u - 4294967296u));
    EXPECT_EQ(u.doubleValue(3000000000u), 3e9);
    // 5e9 saturates at the 32-bit limit; reinterpreted it is -1.
    EXPECT_EQ(u9.unsignedValue(1), 4294967295u);
    EXPECT_EQ(u9.intValue(1), -1);
    EXPECT_EQ(st.unsignedValue(1), 4294967197u);
    EXPECT_EQ(st.doubleValue(1), -99.0);
    // -35 x 10^-1 at k = 0: truncated toward zero, negative saturates to 0 unsigned.
    const double minus35 = -35 * std::pow(10.0, -1);
    EXPECT_EQ(f.doubleValue(0), minus35);
    EXPECT_EQ(f.intValue(0), -3);
    EXPECT_EQ(f.unsignedValue(0), 0u);
    EXPECT_EQ(nameAt(f, 0), "-3.5");
    // k = 0x13 gives 8, plus the offset.
    EXPECT_EQ(f.intValue(0x13), static_cast<std::int32_t>(8 + minus35));
    EXPECT_EQ(f1.doubleValue(0), 1 * std::pow(10.0, -1));
    EXPECT_EQ(nameAt(f1, 0), "0.10000000000000001");
    EXPECT_EQ(f2.doubleValue(9), 9.0);
    EXPECT_EQ(t.intValue(0), 0);
    EXPECT_EQ(t.unsignedValue(0), 0u);
    EXPECT_EQ(t.doubleValue(0), 0.0);
}

struct SideCase {
    const char* nameType;
    std::uint8_t side;
    const char* baseName;
};

const SideCase sideCases[] = {
    {"Postleitzahl (links)", 2, "Postleitzahl"},
    {"Postleitzahl (rechts)", 3, "Postleitzahl"},
    {"Hausnummer", 1, "Hausnummer"},
    {"linke Hausnummer", 2, "Hausnummer"},
    {"rechtsseitige Hausnummer", 3, "Hausnummer"},
    {"linker  Weg \t", 2, "Weg"},
    {"linkes Ufer", 2, "Ufer"},
    {"linksseitiger Radweg", 2, "Radweg"},
    {"linksseitiges Ufer", 2, "Ufer"},
    {"rechter Rand (links)", 3, "Rand (links)"},
    {"Linke Hausnummer", 1, "Linke Hausnummer"},
    {"links Hausnummer", 1, "links Hausnummer"},
    {"linkX (rechts)", 1, "linkX (rechts)"},
    {"Weg (links) (rechts)", 2, "Weg"},
    {" Nummer (rechts) ", 3, "Nummer"},
    {"", 1, ""},
};

TEST_F(NameMapFixture, SideWordsOfNameTypes) {
    NameImage n;
    for (const SideCase& c : sideCases) n.names->text(c.nameType, {"x"});
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    for (const SideCase& c : sideCases) {
        const NameTypeEntry& e = entryOf(c.nameType);
        EXPECT_EQ(e.side, c.side) << '"' << c.nameType << '"';
        EXPECT_EQ(e.baseName, c.baseName) << '"' << c.nameType << '"';
    }
    // Set once: a changed base name stays.
    NameTypeEntry& e = entryOf("Hausnummer");
    e.baseName = "kept";
    e.classifySide("Hausnummer");
    EXPECT_EQ(e.baseName, "kept");
}

TEST_F(NameMapFixture, TablesOfOneNameTypeAndTheirWithdrawal) {
    NameImage first;
    first.names->text("Strassenname", {"a"});
    first.names->text("Ort", {"b"});
    first.names->text("Strassenname", {"c"});
    NameImage second;
    second.names->text("Ort", {"d"});
    Map* a = load(first);
    Map* b = load(second);
    ASSERT_TRUE(a && b);
    const std::uint16_t ia = a->mapIndex();
    const std::uint16_t ib = b->mapIndex();
    NameTypeEntry& street = entryOf("Strassenname");
    NameTypeEntry& place = entryOf("Ort");
    EXPECT_EQ(street.tableByMap(ia), 2);
    EXPECT_EQ(street.tablesByMap(ia), 2u);
    EXPECT_EQ(street.totalTables, 2);
    EXPECT_EQ(place.tableByMap(ia), 1);
    EXPECT_EQ(place.tableByMap(ib), 0);
    EXPECT_EQ(place.totalTables, 2);

    release(a);
    EXPECT_EQ(street.tableByMap(ia), -1);
    EXPECT_EQ(street.tablesByMap(ia), 0u);
    EXPECT_EQ(street.totalTables, 0);
    EXPECT_EQ(place.tableByMap(ia), -1);
    EXPECT_EQ(place.tableByMap(ib), 0);
    EXPECT_EQ(place.totalTables, 1);
    release(b);
    EXPECT_EQ(place.tableByMap(ib), -1);
    EXPECT_EQ(place.totalTables, 0);
    // Nothing of either map stays behind in the entries.
    EXPECT_TRUE(street.tables.empty());
    EXPECT_TRUE(place.tables.empty());
    EXPECT_EQ(place.tables.capacity(), 0u);
}

TEST_F(NameMapFixture, QueryMarksClearedForEveryNameType) {
    NameImage n;
    n.names->text("A", {"x"});
    n.names->text("B", {"y"});
    ASSERT_NE(load(n), nullptr);
    entryOf("A").queryMark = 7;
    entryOf("B").queryMark = 9;
    internNameType("without entry");
    NameTypeEntry::clearAllQueryMarks();
    EXPECT_EQ(entryOf("A").queryMark, 0u);
    EXPECT_EQ(entryOf("B").queryMark, 0u);
}

const std::vector<std::string> mixedNames = {
    "Z\xC3\xBCrich", "\xC3\x86r\xC3\xB8", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC3\x98resund", "Stra\xC3\x9F" "e",
    "\xC3\x96lberg", "Berlin", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
    "\xE6\x9D\xB1\xE4\xBA\xAC", "\xC4\xB0stanbul", "\xC3\x91" "and\xC3\xBA", "S\xC3\xA3o Paulo", "\xC3\x85lesund",
    "\xC3\x8Ele-de-France", "Zagreb", "aachen", "\xC5\x92uvre", "\xC4\x90" "akovo", "\xEF\xAC\x81nal",
};

class FoldingVariant : public NameMapFixture, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(FoldingVariant, MixedScriptTableReadWalkedAndSearched) {
    const std::uint32_t compileTime = GetParam();
    NameImage n(compileTime);
    n.names->text("Ort", mixedNames);
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const NameTable& t = m->names().table(0);
    const std::vector<std::string>& expected = n.names->model().tables[0].names;
    ASSERT_EQ(t.nameCount(), expected.size());
    for (std::uint32_t k = 0; k < expected.size(); ++k) EXPECT_EQ(nameAt(t, k), expected[k]) << k;

    NameRange range(t);
    std::vector<std::string> walked;
    for (NameIterator it = range.begin(); it != range.end(); ++it) walked.emplace_back(*it);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(range.end() - range.begin(), static_cast<std::ptrdiff_t>(expected.size()));

    auto less = [compileTime](std::string_view name, std::string_view key) {
        return compileTime > plainFoldingTime ? nameLessAscii(name, key) : nameLess(name, key);
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        NameIterator found = std::lower_bound(range.begin(), range.end(), std::string_view(expected[i]), less);
        ASSERT_NE(found, range.end()) << expected[i];
        EXPECT_EQ(found.index(), static_cast<std::int32_t>(i)) << expected[i];
        EXPECT_EQ(*found, expected[i]);
    }
    // An empty range and copies that carry their text.
    NameRange empty;
    EXPECT_EQ(empty.begin(), empty.end());
    NameIterator a = range.begin();
    EXPECT_EQ(*a, expected[0]);
    NameIterator b = a;
    EXPECT_EQ(b.index(), 0);
    EXPECT_EQ(*++b, expected[1]);
}

INSTANTIATE_TEST_SUITE_P(BothFoldings, FoldingVariant, ::testing::Values(plainFoldingTime, asciiFoldingTime));

TEST_F(NameMapFixture, WithoutFeatureIndexNoTableHasOne) {
    NameImage n(asciiFoldingTime, false);
    n.names->text("Ort", {"a", "b"});
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const NameTable& t = m->names().table(0);
    EXPECT_EQ(t.nameFeatureIndex, nullptr);
    EXPECT_EQ(m->names().nameFeatureIndexRegionSize(), 0u);
    EXPECT_EQ(m->names().nameFeatureDataRegionSize(), 0u);
    com::kest::quor::access::NameRecord record(m->mapIndex(), 0, 1, 0);
    ASSERT_TRUE(record.attach(m->names()));
    com::kest::quor::access::NameFeatureCursor cursor;
    cursor.start = 5;
    cursor.init(record, false);
    EXPECT_EQ(cursor.reader, nullptr);
    EXPECT_EQ(cursor.start, 0u);
    EXPECT_EQ(cursor.end, 0u);
    EXPECT_EQ(cursor.current.mapIndex(), m->mapIndex());
}

// Corrupt name sections: the map does not load, without exception, leak or overread.
struct CorruptNameCase {
    const char* name;
    void (*make)(NameImage&);
};

const CorruptNameCase failingCases[] = {
    {"kind word -4", [](NameImage& n) { n.names->text("A", {"a"}).overrides.kindWord = 0xFFFFFFFCu; }},
    {"huge table count", [](NameImage& n) {
         n.names->text("A", {"a"});
         n.names->tableCount = 0xFFFFFFFFu;
     }},
    {"table count one above the definitions that fit", [](NameImage& n) { n.names->tableCount = 1; }},
    {"text entry width 0", [](NameImage& n) { n.names->text("A", {"a"}).overrides.entryWidth = 0; }},
    {"text entry width 33", [](NameImage& n) { n.names->text("A", {"a"}).overrides.entryWidth = 33; }},
    {"numeric entry width 33", [](NameImage& n) { n.names->numeric(ts::NameTableKind::unsignedInteger, "A", 33); }},
    {"second word below kind word", [](NameImage& n) {
         auto& t = n.names->text("A", {"a"});
         t.overrides.kindWord = 16;
         t.overrides.secondWord = 8;
     }},
    {"second word less than one entry above kind word", [](NameImage& n) {
         auto& t = n.names->text("A", {"a"});
         t.entryWidth = 8;
         t.overrides.kindWord = 0;
         t.overrides.secondWord = 7;
     }},
    {"third word beyond 32 bits", [](NameImage& n) { n.names->text("A", {"a"}).overrides.thirdWord = 0x20000000u; }},
    {"fourth word beyond 32 bits", [](NameImage& n) { n.names->text("A", {"a"}).overrides.fourthWord = 0x3FFFFFFFu; }},
    {"second word beyond 32 bits", [](NameImage& n) { n.names->text("A", {"a"}).overrides.secondWord = 0xFFFFFFF0u; }},
    {"data region beyond 32 bits", [](NameImage& n) {
         n.names->text("A", {"a"});
         n.names->dataRegionSize = 0x20000000u;
     }},
    {"second table invalid", [](NameImage& n) {
         n.names->text("Registered", {"a"});
         n.names->text("B", {"b"}).overrides.kindWord = 0x80000000u;
     }},
};

TEST_F(NameMapFixture, CorruptSectionsGiveNoMap) {
    for (const CorruptNameCase& c : failingCases) {
        NameImage n;
        c.make(n);
        Map* m = nullptr;
        EXPECT_NO_THROW(m = load(n)) << c.name;
        EXPECT_EQ(m, nullptr) << c.name;
    }
    // The failed map's tables were withdrawn with it.
    const NameTypeEntry& registered = entryOf("Registered");
    EXPECT_EQ(registered.totalTables, 0);
    EXPECT_TRUE(registered.tables.empty());
}

TEST_F(NameMapFixture, TextOutsideItsDataRegion) {
    NameImage n(plainFoldingTime);
    // "aa" then "bbbb": the fourth word is cut so that the second text ends past it.
    auto& t = n.names->text("A", {"aa", "bbbb"});
    t.overrides.fourthWord = 3;
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const NameTable& table = m->names().table(0);
    EXPECT_EQ(nameAt(table, 0), "aa");
    EXPECT_EQ(nameAt(table, 1), "<false>");
}

TEST_F(NameMapFixture, OffsetsPointingPastTheData) {
    NameImage n(plainFoldingTime);
    n.names->text("A", {"ab"});
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const NameTable& t = m->names().table(0);
    // The same table read through its text bytes as offset array: s = 'a' (97), e = 'b' (98)
    // point far beyond the two data bytes.
    NameTable bent;
    bent.kindCode = t.kindCode;
    bent.reader = t.reader;
    bent.entryWidth = 8;
    bent.fifthWord = 1;
    bent.kindWord = t.thirdWord;
    bent.thirdWord = t.thirdWord;
    bent.fourthWord = t.fourthWord;
    EXPECT_EQ(nameAt(bent, 0), "<false>");
    // Even with an unbounded fourth word the text must lie inside the map.
    bent.fourthWord = 0xFFFFFFFFu;
    EXPECT_EQ(nameAt(bent, 0), "<false>");
}

}  // namespace
}  // namespace mapnames
