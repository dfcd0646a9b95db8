// Name records and their lists over maps from the test writer: binding, resolving, folding, the
// element lists of the name-feature index, and the list operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NameMapFixture.h"
#include "engine/access/NameRecord.h"
#include "engine/base/NameManager.h"
#include "engine/base/RegexMatcher.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"

namespace mapnames {
namespace {

using namespace com::kest::quor::access;
using com::kest::base::KString;
using com::kest::quor::base::internNameType;
using com::kest::quor::base::NameTypeEntry;

TEST_F(NameMapFixture, AttachToTextAndNumericTables) {
    NameImage n;
    n.names->text("Ort", {"a", "b", "c"});
    n.names->numeric(ts::NameTableKind::unsignedInteger, "Hausnummer", 4);
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const auto& names = m->names();

    NameRecord inRange(m->mapIndex(), 0, 2, 0);
    EXPECT_TRUE(inRange.attach(names));
    EXPECT_EQ(inRange.table, &names.table(0));
    // One past the last name: false, but the table is bound.
    NameRecord atCount(m->mapIndex(), 0, 3, 0);
    EXPECT_FALSE(atCount.attach(names));
    EXPECT_EQ(atCount.table, &names.table(0));
    // Numeric tables have a name for every number.
    NameRecord numeric(m->mapIndex(), 1, 4000000000u, 0);
    EXPECT_TRUE(numeric.attach(names));
    EXPECT_EQ(numeric.table, &names.table(1));
    // A table number the map does not have binds nothing.
    NameRecord badType(m->mapIndex(), 2, 0, 0);
    EXPECT_FALSE(badType.attach(names));
    EXPECT_EQ(badType.table, nullptr);
    EXPECT_EQ(badType.typeName(), nullptr);
    EXPECT_EQ(numeric.typeName(), internNameType("Hausnummer"));
}

TEST_F(NameMapFixture, ResolveReadsOnceAndReportsReleasedMaps) {
    NameImage n;
    n.names->text("Ort", {"Berlin", "Bonn"});
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const std::uint16_t index = m->mapIndex();

    NameRecord record(index, 0, 1, 5);
    const std::uint32_t counter = com::kest::quor::base::mapUseCounter;
    EXPECT_TRUE(record.resolve());
    EXPECT_EQ(m->useStamp(), counter);
    EXPECT_EQ(com::kest::quor::base::mapUseCounter, counter + 1);
    EXPECT_EQ(record.text, "Bonn");
    EXPECT_EQ(record.resolved, 1);
    EXPECT_EQ(record.table, &m->names().table(0));
    EXPECT_EQ(record.extra, 5u);
    // Resolved records are not read again.
    record.text = "kept";
    record.resolveText();
    EXPECT_EQ(record.text, "kept");

    // A table number the map lacks.
    NameRecord badType(index, 7, 0, 0);
    EXPECT_FALSE(badType.resolve());
    EXPECT_EQ(badType.resolved, 0);
    badType.text = "old";
    badType.resolveText();
    EXPECT_EQ(badType.text, "");
    EXPECT_EQ(badType.resolved, 0);
    EXPECT_EQ(badType.table, nullptr);

    release(m);
    NameRecord gone(index, 0, 0, 0);
    gone.text = "old";
    EXPECT_FALSE(gone.resolve());
    EXPECT_EQ(gone.text, "old");
    gone.resolveText();
    EXPECT_EQ(gone.text, "");
    EXPECT_EQ(gone.resolved, 0);
    // A copy made after resolution needs no map.
    EXPECT_EQ(NameRecord(record).text, "kept");
}

TEST_F(NameMapFixture, FoldedTextFollowsTheMapsCompileTime) {
    NameImage older(plainFoldingTime);
    older.names->text("Ort", {"\xC3\x98re Gr\xC3\xB6\xC3\x9F" "e"});
    NameImage newer(asciiFoldingTime);
    newer.names->text("Ort", {"\xC3\x98re Gr\xC3\xB6\xC3\x9F" "e"});
    Map* a = load(older);
    Map* b = load(newer);
    ASSERT_TRUE(a && b);
    NameRecord plain(a->mapIndex(), 0, 0, 0);
    NameRecord ascii(b->mapIndex(), 0, 0, 0);
    ASSERT_TRUE(plain.resolve());
    ASSERT_TRUE(ascii.resolve());
    // Blanks vanish, letters lower-case, marks go; ø stays in the plain folding.
    EXPECT_EQ(plain.foldedText(), "\xC3\xB8regrosse");
    EXPECT_EQ(ascii.foldedText(), "oregrosse");
    // Without a table nothing is folded.
    NameRecord unbound;
    unbound.text = "Abc";
    EXPECT_EQ(unbound.foldedText(), "");
}

TEST(NameRecordFolding, ScratchGrowsToTheLongestNameAndIsShared) {
    com::kest::quor::base::NameTable table;
    table.compileTime = asciiFoldingTime;
    auto& scratch = com::kest::quor::base::globalRegexMatcher().scratch();
    const std::uint32_t initial = scratch.capacity();
    NameRecord longName;
    longName.table = &table;
    longName.text.assign(initial + 977, 'A');
    EXPECT_EQ(longName.foldedText(), KString(initial + 977, 'a'));
    EXPECT_EQ(scratch.capacity(), initial + 977);
    const unsigned char* buffer = scratch.data();
    NameRecord shortName;
    shortName.table = &table;
    shortName.text = "Ab";
    EXPECT_EQ(shortName.foldedText(), "ab");
    EXPECT_EQ(scratch.data(), buffer);
    EXPECT_EQ(scratch.capacity(), initial + 977);
    // A name that folds to nothing stays empty and is folded again when asked.
    NameRecord dots;
    dots.table = &table;
    dots.text = "...";
    EXPECT_EQ(dots.foldedText(), "");
    dots.text = "X";
    EXPECT_EQ(dots.foldedText(), "x");
}

TEST_F(NameMapFixture, ToInteger) {
    NameImage n;
    n.names->text("Nummer", {"0x1F", "017", "12abc", "-5", "99999999999", "", " 42"});
    auto& u = n.names->numeric(ts::NameTableKind::unsignedInteger, "Hausnummer", 8);
    u.offset = 100;
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const auto& model = n.names->model().tables[0].names;
    auto value = [&](const std::string& text) -> std::string {
        std::uint32_t k = 0;
        while (model[k] != text) ++k;
        NameRecord r(m->mapIndex(), 0, k, 0);
        r.resolve();
        std::int32_t out = -777;
        if (!r.toInteger(out)) return out == -777 ? "false" : "changed";
        return std::to_string(out);
    };
    EXPECT_EQ(value("0x1F"), "31");
    EXPECT_EQ(value("017"), "15");
    EXPECT_EQ(value("12abc"), "false");
    EXPECT_EQ(value("-5"), "-5");
    EXPECT_EQ(value("99999999999"), "2147483647");
    EXPECT_EQ(value(""), "false");
    EXPECT_EQ(value(" 42"), "42");

    NameRecord numeric(m->mapIndex(), 1, 7, 0);
    std::int32_t out = 0;
    EXPECT_FALSE(numeric.toInteger(out));  // not yet bound and resolved
    ASSERT_TRUE(numeric.resolve());
    EXPECT_EQ(numeric.text, "107");
    EXPECT_TRUE(numeric.toInteger(out));
    EXPECT_EQ(out, 107);
}

TEST_F(NameMapFixture, NameOfTypeInAList) {
    NameImage n;
    n.names->text("Ort", {"Berlin"});
    n.names->text("Strassenname", {"Hauptstrasse"});
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    NameRecordList list;
    NameRecord street(m->mapIndex(), 1, 0, 0);
    ASSERT_TRUE(street.attach(m->names()));
    list.push_back(street);
    NameRecord place(m->mapIndex(), 0, 0, 0);
    ASSERT_TRUE(place.attach(m->names()));
    list.push_back(place);

    KString out("unchanged");
    EXPECT_TRUE(list.getNameOfType(internNameType("Ort"), out));
    EXPECT_EQ(out, "Berlin");
    EXPECT_EQ(list[1].resolved, 1);
    EXPECT_TRUE(list.getNameOfTypeText("Strassenname", out));
    EXPECT_EQ(out, "Hauptstrasse");
    // The record's own text as output.
    EXPECT_TRUE(list.getNameOfType(internNameType("Ort"), list[1].text));
    EXPECT_EQ(list[1].text, "Berlin");

    out = "unchanged";
    EXPECT_FALSE(list.getNameOfType(nullptr, out));
    EXPECT_FALSE(list.getNameOfType(internNameType("Postleitzahl"), out));
    EXPECT_FALSE(list.getNameOfTypeText("Never defined anywhere", out));
    EXPECT_EQ(internNameType("Never defined anywhere", 0, false), nullptr);
    EXPECT_EQ(out, "unchanged");

    // A stale list answers from the records present and clears its flags; after clear: none.
    list.stale = 1;
    list.staleCount = 1;
    EXPECT_TRUE(list.getNameOfType(internNameType("Ort"), out));
    EXPECT_EQ(list.stale, 0);
    EXPECT_EQ(list.staleCount, 0);
    list.clear();
    EXPECT_FALSE(list.getNameOfType(internNameType("Ort"), out));
    EXPECT_EQ(list.stale, 0);
}

TEST(NameRecordListTest, Operations) {
    NameRecord a(1, 2, 3, 4);
    a.text = "a";
    NameRecord b(5, 6, 7, 8);
    b.text = "b";
    NameRecordList list;

    list.resize(2);
    EXPECT_EQ(list.count, 2u);
    EXPECT_EQ(list.reserved, 2u);
    EXPECT_EQ(list.first, list.storage.data());
    EXPECT_EQ(list[1].mapIndex, 0);
    EXPECT_EQ(list[1].nameType, 0xFFFFFFFFu);
    EXPECT_EQ(list[1].nameNumber, 0xFFFFFFFFu);
    EXPECT_EQ(list[1].extra, 0u);

    list.resize(1);  // shrinking keeps the storage
    EXPECT_EQ(list.count, 1u);
    EXPECT_EQ(list.reserved, 2u);
    EXPECT_EQ(&list.push_back(a), &list[1]);  // into the reserved slot
    EXPECT_EQ(list.reserved, 2u);
    EXPECT_EQ(list[1].text, "a");
    NameRecord& third = list.push_back(b);  // grows
    EXPECT_EQ(list.count, 3u);
    EXPECT_EQ(list.reserved, 3u);
    EXPECT_EQ(&third, &list[2]);
    EXPECT_EQ(third.mapIndex, 5);
    EXPECT_EQ(list.first, list.storage.data());

    NameRecordList copy;
    copy.push_back(b);
    copy.push_back(b);
    copy.push_back(b);
    copy.push_back(b);
    copy.assign(list);
    EXPECT_EQ(copy.count, 3u);
    EXPECT_EQ(copy.reserved, 4u);
    EXPECT_EQ(copy[1].text, "a");
    EXPECT_EQ(copy[2].text, "b");
    NameRecordList empty;
    copy.assign(empty);
    EXPECT_EQ(copy.count, 0u);

    list.clear();
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.reserved, 0u);
    EXPECT_TRUE(list.storage.empty());
    EXPECT_EQ(list.stale, 1);
    EXPECT_EQ(list.staleCount, 1);
    list.push_back(a);
    EXPECT_EQ(list.count, 1u);
    EXPECT_EQ(list[0].nameNumber, 3u);
}

TEST(NameRecordTest, ConstructionFromAHead) {
    NameRecordHead head{9, 1, 2, 3, 4};
    NameRecord r(head);
    EXPECT_EQ(r.reserved, 9u);
    EXPECT_EQ(r.nameType, 1u);
    EXPECT_EQ(r.nameNumber, 2u);
    EXPECT_EQ(r.extra, 3u);
    EXPECT_EQ(r.mapIndex, 4);
    EXPECT_TRUE(r.text.empty() && r.folded.empty() && r.extraText.empty());
    EXPECT_EQ(r.table, nullptr);
    EXPECT_EQ(r.extraWord, 0u);
    EXPECT_EQ(r.resolved, 0);
}

TEST(NameTypeAttributeTest, ReadsTheEntry) {
    const char* type = internNameType("Bauwerk");
    EXPECT_EQ(nameTypeAttribute(type), 0);
    (*NameTypeEntry::get(type))->attribute = 6;
    EXPECT_EQ(nameTypeAttribute(type), 6);
    EXPECT_EQ(nameTypeAttribute(nullptr), 0);
}

TEST_F(NameMapFixture, FeatureListsOfNames) {
    NameImage n(asciiFoldingTime, true);
    auto& places = n.names->text("Ort", {"Berlin", "Bonn", "Celle", "Dessau"});
    places.featureIndex = true;
    places.features = {{"Berlin", {7, 0x80000001u, 12}}, {"Celle", {3}}, {"Dessau", {0xFFFFFFFFu, 0}}};
    n.names->text("Strassenname", {"Weg"});  // no index
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const auto& model = n.names->model().tables[0];
    ASSERT_TRUE(model.hasFeatureIndex);
    const auto* index = m->names().table(0).nameFeatureIndex.get();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->offsetStart, model.featureOffsetBit);
    EXPECT_EQ(index->offsetEnd, model.featureOffsetEndBit);
    EXPECT_EQ(index->dataStart, model.featureDataBit);
    EXPECT_EQ(index->dataEnd, model.featureDataEndBit);
    EXPECT_EQ(index->entryWidth, model.featureEntryWidth);
    EXPECT_EQ(m->names().table(1).nameFeatureIndex, nullptr);
    EXPECT_EQ(m->reader().headerEnd(), n.names->model().endBit - 1);

    for (std::uint32_t k = 0; k < model.names.size(); ++k) {
        NameRecord r(m->mapIndex(), 0, k, 0);
        ASSERT_TRUE(r.attach(m->names()));
        EXPECT_EQ(walk(r), model.features[k]) << model.names[k];
        const NameFeatureCursor begin = r.featuresBegin();
        EXPECT_EQ(begin.current.mapIndex(), m->mapIndex());
        EXPECT_EQ(begin.current.number, 0u);
        if (model.features[k].empty()) {
            EXPECT_TRUE(begin == r.featuresEnd()) << model.names[k];
        }
    }
    NameRecord noIndex(m->mapIndex(), 1, 0, 0);
    ASSERT_TRUE(noIndex.attach(m->names()));
    EXPECT_EQ(noIndex.featuresBegin().reader, nullptr);
    EXPECT_TRUE(noIndex.featuresBegin() == noIndex.featuresEnd());
    NameRecord unbound(m->mapIndex(), 0, 0, 0);
    EXPECT_TRUE(unbound.featuresBegin() == unbound.featuresEnd());
    // A name beyond the offset array: an empty list.
    NameRecord beyond(m->mapIndex(), 0, 0, 0);
    beyond.table = &m->names().table(0);
    beyond.nameNumber = 4;
    EXPECT_TRUE(walk(beyond).empty());
    beyond.nameNumber = 0xFFFFFFFFu;
    EXPECT_TRUE(walk(beyond).empty());
}

// Records of the name-feature index that do not fit their regions but stay inside the map (tile
// bytes follow the index): that table has no index, the map still loads.
struct FeatureRecordCase {
    const char* name;
    void (*lie)(ts::FeatureRecordOverrides&, const ts::NameSectionModel&);
};

const FeatureRecordCase droppedRecords[] = {
    {"entry width 0", [](auto& o, const auto&) { o.entryWidth = 0; }},
    {"entry width 33", [](auto& o, const auto&) { o.entryWidth = 33; }},
    {"offset array past its region", [](auto& o, const auto& m) { o.offsetEnd = 8 * m.featureIndexRegionSize + 1; }},
    {"offset array reversed", [](auto& o, const auto&) {
         o.offsetStart = 8;
         o.offsetEnd = 0;
     }},
    {"data past its region", [](auto& o, const auto& m) { o.dataEnd = m.featureDataRegionSize + 4; }},
    {"data reversed", [](auto& o, const auto& m) {
         o.dataStart = m.featureDataRegionSize;
         o.dataEnd = 0;
     }},
};

// Records whose lists lie past the map's data fail the map, as a lying table does.
const FeatureRecordCase failingRecords[] = {
    {"data beyond 32 bits", [](auto& o, const auto&) { o.dataEnd = 0x30000000u; }},
    {"data past the map", [](auto& o, const auto& m) { o.dataEnd = m.featureDataRegionSize + 4 + 64; }},
    {"data start past the map", [](auto& o, const auto& m) {
         o.dataStart = m.featureDataRegionSize + 68;
         o.dataEnd = m.featureDataRegionSize + 72;
     }},
    {"offset array past the map", [](auto& o, const auto& m) {
         o.offsetEnd = 8 * (m.featureIndexRegionSize + m.featureDataRegionSize + 64) + 1;
     }},
};

// An image with one text table that has a name-feature index and 64 tile bytes after it; lie
// changes its record.
std::vector<unsigned char> featureRecordImage(void (*lie)(ts::FeatureRecordOverrides&, const ts::NameSectionModel&)) {
    auto make = [](NameImage& n) -> ts::NameTableSpec& {
        auto& t = n.names->text("Ort", {"a", "b"});
        t.featureIndex = true;
        t.features = {{"a", {1, 2}}, {"b", {3}}};
        n.image.add<ts::OpaqueBytes>(std::vector<unsigned char>(64, 0x7E));
        return t;
    };
    // Once to learn the regions, once with the lie.
    NameImage probe(asciiFoldingTime, true);
    make(probe);
    probe.image.build();
    NameImage n(asciiFoldingTime, true);
    lie(make(n).featureOverrides, probe.names->model());
    return n.image.build();
}

TEST_F(NameMapFixture, BadFeatureRecordsAreDropped) {
    for (const FeatureRecordCase& c : droppedRecords) {
        Map* m = nullptr;
        EXPECT_NO_THROW(m = loadImage(featureRecordImage(c.lie))) << c.name;
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->names().table(0).nameFeatureIndex, nullptr) << c.name;
        NameRecord r(m->mapIndex(), 0, 0, 0);
        ASSERT_TRUE(r.attach(m->names()));
        EXPECT_TRUE(walk(r).empty()) << c.name;
        EXPECT_EQ(r.featuresBegin().reader, nullptr) << c.name;
        release(m);
    }
}

TEST_F(NameMapFixture, FeatureRecordsPastTheMapFailIt) {
    for (const FeatureRecordCase& c : failingRecords) {
        Map* m = nullptr;
        EXPECT_NO_THROW(m = loadImage(featureRecordImage(c.lie))) << c.name;
        EXPECT_EQ(m, nullptr) << c.name;
    }
    // The same image without a lie loads with its lists.
    Map* m = loadImage(featureRecordImage([](auto&, const auto&) {}));
    ASSERT_NE(m, nullptr);
    NameRecord r(m->mapIndex(), 0, 0, 0);
    ASSERT_TRUE(r.attach(m->names()));
    EXPECT_EQ(walk(r), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(NameMapFixture, ListBoundsOutsideTheDataGiveEmptyLists) {
    NameImage n(asciiFoldingTime, true);
    auto& t = n.names->text("Ort", {"a", "b", "c"});
    t.featureIndex = true;
    t.features = {{"a", {1}}, {"b", {2}}, {"c", {3}}};
    Map* m = load(n);
    ASSERT_NE(m, nullptr);
    const auto* original = m->names().table(0).nameFeatureIndex.get();
    ASSERT_NE(original, nullptr);
    // The same table with its index narrowed by hand: the data end cut before the last list, the
    // offset array cut after two entries.
    com::kest::quor::base::NameTable bent;
    bent.kindCode = m->names().table(0).kindCode;
    bent.nameFeatureIndex = std::make_unique<com::kest::quor::base::NameFeatureIndex>(*original);
    bent.nameFeatureIndex->dataEnd = original->dataStart + 64;
    NameRecord r(m->mapIndex(), 0, 1, 0);
    r.table = &bent;
    EXPECT_EQ(walk(r), (std::vector<std::uint32_t>{2}));
    r.nameNumber = 2;
    EXPECT_TRUE(walk(r).empty());
    EXPECT_TRUE(r.featuresBegin() == r.featuresEnd());
    bent.nameFeatureIndex->offsetEnd = original->offsetStart + 2 * original->entryWidth;
    r.nameNumber = 1;
    EXPECT_TRUE(walk(r).empty());
    r.nameNumber = 0;
    EXPECT_EQ(walk(r), (std::vector<std::uint32_t>{1}));
}

}  // namespace
}  // namespace mapnames
