// The map-group table fed directly with "Groups" texts: parsing, selections, lookups and listings.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/access/InternedName.h"
#include "engine/access/Utf8Text.h"
#include "engine/base/MapGroups.h"
#include "engine/base/NamedPools.h"
#include "support/BoundedChild.h"

namespace {

using namespace com::kest::quor::base;
using com::kest::quor::access::InternedName;
using com::kest::quor::access::namePool;

const char* key(const char* text) { return InternedName(true, text).get(); }
const char* locale(const char* text) { return localePool().intern(text); }

struct Entry {
    std::string key;
    std::string value;
    std::string locale;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << e.key << "=" << e.value << "<" << e.locale << ">"; }

std::vector<Entry> entriesOfMap(std::uint32_t mapIndex) {
    std::vector<Entry> out;
    mapGroupTable().parsePending();
    const auto* entries = mapGroupTable().mapEntries(mapIndex);
    if (entries == nullptr) return out;
    for (const MapGroupEntry* e : *entries) out.push_back({e->key, e->value, e->locale});
    return out;
}

TEST(MapGroupsText, TokensKeysValuesAndLocales) {
    MapGroupTable& table = mapGroupTable();
    table.queue("country=Deutschland<de>|country=Germany", 0);
    table.queue(" Bayern&state= Ober Bayern \tsize=3<en>ignored", 1);
    table.queue("x=\xC3\xA5<de>rest>more|=<de>|=value|k=v<|@bad", 2);
    table.parsePending();

    EXPECT_EQ(entriesOfMap(0), (std::vector<Entry>{{"country", "Deutschland", "de"}, {"country", "Germany", "DEFAULT"}}));
    // A blank before a token is skipped, blanks after "=" and at the end belong to the value, a tab
    // ends a token, the text after ">" is ignored.
    EXPECT_EQ(entriesOfMap(1), (std::vector<Entry>{{"UNDEFINED", "Bayern", "DEFAULT"},
                                                   {"state", " Ober Bayern ", "DEFAULT"},
                                                   {"size", "3", "en"}}));
    // An empty value folds to nothing and is dropped; an empty key is the empty name; "<" without
    // ">" takes the rest as locale; a token beginning with "@" is dropped.
    EXPECT_EQ(entriesOfMap(2), (std::vector<Entry>{{"x", "\xC3\xA5", "de"}, {"", "value", "DEFAULT"}, {"k", "v", ""}}));

    const MapGroupEntry* first = (*table.mapEntries(0))[0];
    EXPECT_EQ(first->key, key("country"));
    EXPECT_EQ(first->value, groupValuePool().find("Deutschland"));
    EXPECT_EQ(first->foldedValue, groupValuePool().find("deutschland"));
    EXPECT_EQ(first->locale, locale("de"));
    EXPECT_EQ(first->mapIndex, 0);
    // ASCII folding of the value.
    EXPECT_STREQ((*table.mapEntries(2))[0]->foldedValue, "a");
}

TEST(MapGroupsText, QueueRules) {
    MapGroupTable& table = mapGroupTable();
    table.queue(static_cast<const char*>(nullptr), 3);
    table.queue("", 3);
    // Two texts queued before a parse both count.
    table.queue("a=1", 3);
    table.queue("a=2", 3);
    table.parsePending();
    EXPECT_EQ(entriesOfMap(3).size(), 2u);
    // Once the index has entries, later texts are ignored.
    table.queue("a=3", 3);
    table.parsePending();
    EXPECT_EQ(entriesOfMap(3).size(), 2u);
    // A text without any entry leaves the index open for another text.
    table.queue("a=", 4);
    table.parsePending();
    table.queue("a=4", 4);
    EXPECT_EQ(entriesOfMap(4), (std::vector<Entry>{{"a", "4", "DEFAULT"}}));
}

TEST(MapGroupsText, ValueWithMarkerBytesStaysWithItsMap) {
    MapGroupTable& table = mapGroupTable();
    // Bytes that once made a map marker for index 0x0102: everything stays with map 1.
    table.queue("country=A|@\x02\x01\x01\x01|state=B", 1);
    table.queue("country=C", 7);
    EXPECT_EQ(entriesOfMap(1), (std::vector<Entry>{{"country", "A", "DEFAULT"}, {"state", "B", "DEFAULT"}}));
    EXPECT_TRUE(entriesOfMap(0x0102).empty());
    EXPECT_EQ(entriesOfMap(7), (std::vector<Entry>{{"country", "C", "DEFAULT"}}));
}

TEST(MapGroupsText, LargeQueueIsParsedAtOnce) {
    MapGroupTable& table = mapGroupTable();
    // 131066 bytes plus the 6 of the marker: exactly the limit, still pending, so a second text
    // for the same index counts; one byte more parses at once and the second text is ignored.
    std::string atLimit = "a=" + std::string(131064, 'x');
    table.queue(atLimit.c_str(), 10);
    table.queue("b=1", 10);
    std::string overLimit = "a=" + std::string(131065, 'y');
    table.queue(overLimit.c_str(), 11);
    table.queue("b=1", 11);
    EXPECT_EQ(entriesOfMap(10).size(), 2u);
    EXPECT_EQ(entriesOfMap(11).size(), 1u);
}

// Maps 0 to 3 with groups, map 4 without.
void loadSelectionMaps() {
    MapGroupTable& table = mapGroupTable();
    table.queue("country=Deutschland|state=Bayern", 0);
    table.queue("country=Deutschland|state=Hessen", 1);
    table.queue("country=\xC3\x96sterreich<de>|country=Austria", 2);
    table.queue("country=D.utschland|Alpen", 3);
    table.parsePending();
}

std::set<std::uint32_t> selected(const MapSelection& selection, std::uint32_t maps) {
    std::set<std::uint32_t> out;
    for (std::uint32_t i = 0; i < maps; ++i) {
        if (mapGroupTable().isSelected(selection, i)) out.insert(i);
    }
    return out;
}

struct SelectionCase {
    const char* text;
    bool parsed;
    std::uint8_t mode;
    std::set<std::uint32_t> maps;  // of 0 to 5; 5 lies beyond every per-map list
};

constexpr std::uint8_t AND = MapSelection::andMode;
constexpr std::uint8_t OR = MapSelection::orMode;

const SelectionCase selectionCases[] = {
    {"", true, OR, {0, 1, 2, 3, 4, 5}},
    {"*", true, OR, {0, 1, 2, 3, 4, 5}},
    {"country=Deutschland", true, OR, {0, 1}},
    {" country = Deutschland ", true, OR, {0, 1}},
    {"country=*", true, OR, {0, 1, 2, 3}},
    {"state=Bayern|state=Hessen", true, OR, {0, 1}},
    {"country=Deutschland&state=Hessen", true, AND, {1}},
    {"state=Hessen|country=Austria&country=Deutschland", true, AND, {}},
    {"country=Deutschland|", true, OR, {0, 1, 2, 3, 4, 5}},
    {"country=Deutschland||state=Bayern", true, OR, {0, 1, 2, 3, 4, 5}},
    {"country=Deutschland&", true, AND, {0, 1}},
    {"&country=Deutschland&*", true, AND, {0, 1}},
    {"nokey=X", true, OR, {}},
    {"nokey=X|country=Austria", true, OR, {2}},
    {"nokey=X&country=Deutschland", true, AND, {}},
    {"!nokey=X", true, OR, {0, 1, 2, 3, 4, 5}},
    {"!country=Deutschland", true, OR, {2, 3, 4, 5}},
    {"! country=Deutschland&!state=Bayern", true, AND, {2, 3, 4, 5}},
    {"country=Deutschland&!state=Bayern", true, AND, {1}},
    {"Alpen", true, OR, {3}},
    {"Hessen", true, OR, {1}},
    {"!Alpen", true, OR, {0, 1, 2, 4, 5}},
    {"!", true, OR, {4, 5}},
    {"^country=Deutsch", true, OR, {0, 1}},
    {"^country=\xC3\x96st", true, OR, {2}},
    // The prefix "dutschland" (the dot folds away) differs from "deutschland": the expression alone
    // would match maps 0 and 1.
    {"^country=D.utschland", true, OR, {3}},
    {"^country=D#.utschland", true, OR, {0, 1, 3}},
    {"^country=Deutschland$<p0~0>", true, OR, {0, 1}},
    {"country=(", true, OR, {}},
    {"country=(|state=Bayern", true, OR, {0}},
    {"country=(&state=Bayern", true, AND, {}},
    {"!country=(&state=Bayern", true, AND, {0}},
    {"=X", false, AND, {}},
    {" !=X", false, AND, {}},
    {"^=X", false, AND, {}},
    {"!^ =X", false, AND, {}},
    {"country=Austria|=X", false, AND, {}},
};

TEST(MapSelectionTest, ParseAndIsSelected) {
    loadSelectionMaps();
    for (const SelectionCase& c : selectionCases) {
        MapSelection selection;
        EXPECT_EQ(mapSelectionParse(selection, c.text), c.parsed) << c.text;
        EXPECT_EQ(selection.mode, c.mode) << c.text;
        EXPECT_EQ(selection.text, c.text);
        EXPECT_EQ(selected(selection, 6), c.maps) << c.text;
    }
}

TEST(MapSelectionTest, TermFields) {
    loadSelectionMaps();
    MapSelection selection;
    ASSERT_TRUE(mapSelectionParse(selection, "!^country= \xC3\x96st#(er)?reich$<p> |nokey=a#b|x*"));
    ASSERT_EQ(selection.terms.size(), 3u);
    EXPECT_EQ(selection.terms[0].key, key("country"));
    EXPECT_EQ(selection.terms[0].negated, 1);
    EXPECT_EQ(selection.terms[0].pattern, "^\xC3\x96st(er)?reich$<p>");
    EXPECT_EQ(selection.terms[0].prefix, "ost");
    EXPECT_EQ(selection.terms[1].key, nullptr);
    EXPECT_EQ(selection.terms[1].pattern, "ab");
    EXPECT_EQ(selection.terms[1].prefix, "");
    EXPECT_EQ(selection.terms[2].key, undefinedGroupKey());
    EXPECT_EQ(selection.terms[2].pattern, "x*");
    // A new parse discards the old terms.
    ASSERT_TRUE(mapSelectionParse(selection, "country=A"));
    EXPECT_EQ(selection.terms.size(), 1u);
}

TEST(MapSelectionTest, EvaluateOverOpenMaps) {
    loadSelectionMaps();
    // Open: 0, 1, 3, 5 (5 has no entries and lies beyond the lists); 2 and 4 are closed.
    const MapBitSet open = {true, true, false, true, false, true};
    struct Case {
        const char* text;
        std::set<std::uint32_t> maps;
    } cases[] = {
        {"", {0, 1, 3, 5}},
        {"*", {0, 1, 3, 5}},
        {"&", {}},
        {"country=Deutschland", {0, 1}},
        {"country=Austria", {}},
        {"!country=Deutschland", {3, 5}},
        {"country=Deutschland&!state=Bayern", {1}},
        {"!state=Bayern&!country=Deutschland", {3, 5}},
        {"state=(|country=Deutschland", {0, 1}},
        {"country=Deutschland&state=(", {}},
        {"country=Deutschland&!state=(", {0, 1}},
        {"Alpen|state=Hessen", {1, 3}},
    };
    for (const Case& c : cases) {
        MapSelection selection;
        mapSelectionParse(selection, c.text);
        MapBitSet result = {true};
        mapSelectionEvaluate(mapGroupTable(), selection, open, result);
        ASSERT_EQ(result.size(), open.size()) << c.text;
        std::set<std::uint32_t> got;
        for (std::uint32_t i = 0; i < result.size(); ++i) {
            if (result[i]) got.insert(i);
            // The same verdict as for a single map, where the map is open.
            if (open[i]) {
                EXPECT_EQ(result[i], mapGroupTable().isSelected(selection, i)) << c.text << " map " << i;
            }
        }
        EXPECT_EQ(got, c.maps) << c.text;
    }
}

TEST(MapSelectionTest, KeysOfMapsQueuedSinceTheLastQuery) {
    MapGroupTable& table = mapGroupTable();
    MapSelection selection;
    // Before any map uses "region": AND mode with an unseen key selects nothing.
    ASSERT_TRUE(mapSelectionParse(selection, "region=North&"));
    EXPECT_TRUE(selection.terms.empty());
    EXPECT_FALSE(table.isSelected(selection, 0));
    // A map bringing the key is queued; the next parse sees the key without any other query first.
    table.queue("region=North", 6);
    table.queue("region=South", 8);
    ASSERT_TRUE(mapSelectionParse(selection, "region=North&"));
    ASSERT_EQ(selection.terms.size(), 1u);
    EXPECT_EQ(selection.terms[0].key, key("region"));
    EXPECT_TRUE(table.isSelected(selection, 6));
    EXPECT_FALSE(table.isSelected(selection, 8));
}

// Selections and group queries are host texts handed to TRE: patterns it mishandles (the 3-byte
// text \\) made its parser allocate without end) select nothing, as a pattern TRE rejects does. Run
// in a child that may grow by 256 MB only, and whose resident size does not grow by 32 MB.
TEST(MapSelectionTest, PatternsTreMishandlesSelectNothing) {
    const char* const patterns[] = {"\\\\)", "(a{1,255}){1,255}", "a{0,255}{0,255}", "[[:alpha:", "Alpen\\\\)"};
    EXPECT_EQ(velmo::test::runBounded([&patterns] {
                  const long before = velmo::test::peakResidentKilobytes();
                  loadSelectionMaps();
                  MapGroupList control;
                  mapGroupsMatching(mapGroupTable(), control, nullptr, "country=Deutschland");
                  MapSelection selection;
                  if (control.size() != 2 || !mapSelectionParse(selection, "country=Deutschland") ||
                      selected(selection, 6) != std::set<std::uint32_t>{0, 1}) {
                      return false;
                  }
                  for (const char* pattern : patterns) {
                      for (const std::string& text : {std::string(pattern), "country=" + std::string(pattern),
                                                      "^country=" + std::string(pattern)}) {
                          MapGroupList out;
                          mapGroupsMatching(mapGroupTable(), out, nullptr, text);
                          if (!out.empty() || !mapSelectionParse(selection, text) || !selected(selection, 6).empty()) {
                              std::fprintf(stderr, "selected by %s\n", text.c_str());
                              return false;
                          }
                      }
                  }
                  return velmo::test::peakResidentKilobytes() - before < 32 * 1024;
              }),
              "passed");
}

TEST(MapGroupLookup, FindValueOfEntriesOf) {
    MapGroupTable& table = mapGroupTable();
    table.queue("country=Italien<de>|country=Italia|country=Italie<fr>|country=Italy|state=Lazio", 2);
    const char* country = key("country");

    EXPECT_STREQ(table.findForIndex(2, country, locale("de")).value, "Italien");
    EXPECT_STREQ(table.findForIndex(2, country, locale("fr")).value, "Italie");
    // No entry in the asked locale: the last "DEFAULT" one.
    EXPECT_STREQ(table.findForIndex(2, country, locale("it")).value, "Italy");
    // A null locale is "DEFAULT", which has entries: the first of them.
    EXPECT_STREQ(table.findForIndex(2, country, nullptr).value, "Italia");
    EXPECT_STREQ(table.findForIndex(2, key("state"), locale("de")).value, "Lazio");

    const MapGroupEntry& missing = table.findForIndex(2, key("unused"), nullptr);
    EXPECT_EQ(&missing, &MapGroupTable::notFound());
    EXPECT_STREQ(missing.key, "INVALID");
    EXPECT_EQ(missing.locale, defaultLocaleName());
    EXPECT_EQ(missing.value, nullptr);
    EXPECT_EQ(&table.findForIndex(2, nullptr, nullptr), &MapGroupTable::notFound());
    EXPECT_EQ(&table.findForIndex(3, country, nullptr), &MapGroupTable::notFound());
    EXPECT_EQ(&table.findForIndex(60000, country, nullptr), &MapGroupTable::notFound());

    const char* value = "unchanged";
    EXPECT_TRUE(table.valueOfIndex(2, country, locale("fr"), &value));
    EXPECT_STREQ(value, "Italie");
    value = "unchanged";
    EXPECT_FALSE(table.valueOfIndex(3, country, nullptr, &value));
    EXPECT_STREQ(value, "unchanged");

    MapGroupList list;
    table.entriesOfIndex(2, country, list);
    std::vector<std::string> values;
    for (const MapGroupEntry* e : list) values.emplace_back(e->value);
    EXPECT_EQ(values, (std::vector<std::string>{"Italia", "Italy", "Italien", "Italie"}));
    list.clear();
    table.entriesOfIndex(2, nullptr, list);
    table.entriesOfIndex(3, country, list);
    table.entriesOfIndex(60000, country, list);
    EXPECT_TRUE(list.empty());
}

MapGroupList allEntries(std::initializer_list<std::uint32_t> maps) {
    MapGroupList list;
    mapGroupTable().parsePending();
    for (std::uint32_t m : maps) {
        for (const MapGroupEntry* e : *mapGroupTable().mapEntries(m)) list.push_back(e);
    }
    return list;
}

std::multiset<std::string> texts(const MapGroupList& list) {
    std::multiset<std::string> out;
    for (const MapGroupEntry* e : list) {
        out.insert(std::to_string(e->mapIndex) + ":" + e->key + "=" + e->value + "<" + e->locale + ">");
    }
    return out;
}

TEST(MapGroupListing, FilterKeepsLocalisedOrOneDefault) {
    MapGroupTable& table = mapGroupTable();
    table.queue("state=Tirol|country=Austria<en>|country=\xC3\x96sterreich<de>|country=AT", 1);
    table.queue("country=Deutschland|country=DE|state=Bayern<de>", 0);
    table.parsePending();
    MapGroupList list = allEntries({1, 0});
    MapGroupList unchanged = list;
    mapGroupsFilter(unchanged, nullptr);
    EXPECT_EQ(unchanged, list);

    mapGroupsFilter(list, locale("de"));
    EXPECT_EQ(texts(list), (std::multiset<std::string>{"0:country=Deutschland<DEFAULT>", "0:state=Bayern<de>",
                                                        "1:state=Tirol<DEFAULT>", "1:country=\xC3\x96sterreich<de>"}));
    for (std::size_t i = 1; i < list.size(); ++i) {
        EXPECT_LE(list[i - 1]->mapIndex, list[i]->mapIndex);
        if (list[i - 1]->mapIndex == list[i]->mapIndex) {
            EXPECT_NE(list[i - 1]->key, list[i]->key);
        }
    }

    list = allEntries({1, 0});
    mapGroupsFilter(list, defaultLocaleName());
    EXPECT_EQ(texts(list), (std::multiset<std::string>{"0:country=Deutschland<DEFAULT>", "1:state=Tirol<DEFAULT>",
                                                        "1:country=AT<DEFAULT>"}));
}

TEST(MapGroupListing, DistinctAndSortByValue) {
    MapGroupTable& table = mapGroupTable();
    table.queue("country=Deutschland|state=Bayern", 0);
    table.queue("country=DEUTSCHLAND|state=Hessen", 1);
    table.queue("country=Deutschland<de>|state=Baden", 2);
    table.queue("country=\xC3\x84gypten|state=Bayern", 3);
    MapGroupList list = allEntries({0, 1, 2, 3});

    MapGroupList distinct = list;
    mapGroupsDistinct(distinct);
    // "Deutschland" and "DEUTSCHLAND" fold alike; the "de" entry differs in locale.
    std::multiset<std::string> got;
    for (const MapGroupEntry* e : distinct) got.insert(std::string(e->key) + "=" + e->foldedValue + "<" + e->locale + ">");
    EXPECT_EQ(got, (std::multiset<std::string>{"country=deutschland<DEFAULT>", "country=deutschland<de>",
                                               "country=agypten<DEFAULT>", "state=bayern<DEFAULT>",
                                               "state=hessen<DEFAULT>", "state=baden<DEFAULT>"}));

    mapGroupsSortByValue(list);
    std::vector<std::string> folded;
    for (const MapGroupEntry* e : list) {
        if (e->key == key("country")) folded.emplace_back(e->foldedValue);
    }
    EXPECT_EQ(folded, (std::vector<std::string>{"agypten", "deutschland", "deutschland", "deutschland"}));
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i - 1]->key == list[i]->key) {
            EXPECT_LE(std::string(list[i - 1]->foldedValue), std::string(list[i]->foldedValue));
        } else {
            // Each key's entries stay together.
            for (std::size_t j = i + 1; j < list.size(); ++j) EXPECT_NE(list[j]->key, list[i - 1]->key);
        }
    }
}

TEST(MapGroupListing, KeyListsSortIncrementally) {
    MapGroupTable& table = mapGroupTable();
    table.queue("k=delta|k=Alpha|k=charlie", 0);
    const auto* sorted = table.sortedEntriesOf(key("k"));
    ASSERT_NE(sorted, nullptr);
    table.queue("k=bravo|k=Echo|k=\xC3\xA1" "a", 1);
    sorted = table.sortedEntriesOf(key("k"));
    std::vector<std::string> folded;
    for (const MapGroupEntry* e : *sorted) folded.emplace_back(e->foldedValue);
    EXPECT_EQ(folded, (std::vector<std::string>{"aa", "alpha", "bravo", "charlie", "delta", "echo"}));
    EXPECT_EQ(table.sortedEntriesOf(key("never used")), nullptr);
}

}  // namespace

namespace {

TEST(Utf8NextCodePoint, StepsThroughSequencesWithoutPassingTheEnd) {
    using com::kest::quor::access::utf8NextCodePoint;
    const std::string text = "a\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80\xC3#\xE2\x82";
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    std::vector<std::uint32_t> got;
    while (p != end) got.push_back(utf8NextCodePoint(p, end));
    // No validation: the lead byte 0xC3 takes "#" as its continuation (0xC3 & 0x1F, 0x23 & 0x3F);
    // the sequence cut by the end gives each remaining byte alone.
    EXPECT_EQ(got, (std::vector<std::uint32_t>{0x61, 0xF6, 0x20AC, 0x1F600, (0x03u << 6) | 0x23u, 0xE2, 0x82}));
    EXPECT_EQ(p, end);
}

}  // namespace
