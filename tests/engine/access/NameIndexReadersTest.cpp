// The per-table readers of the name index on maps from the test writer: candidate ranges against
// the model folded by brute force, the range collector's limits and early stop, and the grouping
// collectors' keys and limits.
#include "engine/access/NameIndexReaders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "NameIndexFixture.h"
#include "engine/access/NameRecord.h"
#include "engine/base/NameManager.h"

namespace {

using namespace nameindex;
using com::kest::quor::access::CandidateRange;
using com::kest::quor::access::NameGroupMap;
using com::kest::quor::access::NameRecordList;
using com::kest::quor::base::NameTable;
namespace access = com::kest::quor::access;

const std::vector<std::string> kPlaces = {
    "M\xC3\xBCller", "Muller", "MULLER", "Neustadt-Nord", "Neustadt-West", "Neuburg", "Berlin", "Zeta", "alpha",
    "Mulde", "Maus"};

ts::NameIndexMapSpec placesMap(std::uint32_t compileTime, std::vector<std::string> places = kPlaces) {
    ts::NameIndexMapSpec spec;
    spec.compileTime = compileTime;
    spec.typeCodes = {carrying("41000001", 0, "Point", {"Ortsname", "Hausnummer", "Leer"})};
    spec.tables = {{"Ortsname", ts::NameTableKind::text, std::move(places)},
                   {"Hausnummer", ts::NameTableKind::unsignedInteger, {}},
                   {"Leer", ts::NameTableKind::text, {}}};
    return spec;
}

std::set<std::string> namesIn(const ts::NameTableModel& model, const std::optional<CandidateRange>& range) {
    std::set<std::string> out;
    if (!range) return out;
    for (std::uint64_t i = range->first; i <= range->last; ++i) out.insert(model.names.at(i));
    return out;
}

class NameIndexReadersTest : public NameIndexFixture, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(NameIndexReadersTest, CandidateRanges) {
    open({placesMap(GetParam())});
    const ts::NameTableModel& places = models[0].tables[0];
    const std::set<std::string> all(kPlaces.begin(), kPlaces.end());
    struct Case {
        const char* query;
        std::uint32_t table;
        bool found;
        std::set<std::string> names;
    };
    const std::vector<Case> cases = {
        {"Neu", 0, true, all},  // without "^" every name
        {"", 0, true, all},
        {"^(", 0, true, all},  // an empty literal prefix
        {"^ (", 0, true, all},  // a prefix that folds to nothing
        {"^#Neu", 0, true, all},
        {"^Neu", 0, true, {"Neustadt-Nord", "Neustadt-West", "Neuburg"}},
        {"^neus#zz", 0, true, {"Neustadt-Nord", "Neustadt-West"}},
        {"^M\xC3\xBCller", 0, true, {"M\xC3\xBCller", "Muller", "MULLER"}},
        {"^MUL$", 0, true, {"M\xC3\xBCller", "Muller", "MULLER", "Mulde"}},
        {"^mull(er)?", 0, true, {"M\xC3\xBCller", "Muller", "MULLER"}},
        {"^Xyz", 0, false, {}},
        {"Neu", 1, false, {}},  // numeric
        {"^Neu", 1, false, {}},
        {"Neu", 2, false, {}},  // empty
    };
    for (const Case& c : cases) {
        const NameTable& table = map(0).names().table(c.table);
        const std::optional<CandidateRange> range = access::candidateRange(table, c.query);
        EXPECT_EQ(range.has_value(), c.found) << c.query;
        if (!range || !c.found) continue;
        EXPECT_LE(range->last, places.names.size() - 1) << c.query;
        EXPECT_EQ(namesIn(places, range), c.names) << c.query;
    }

    // A query cut inside a two-byte sequence, in a buffer of exactly its size.
    const std::vector<char> cutQuery = {'^', 'M', '\xC3'};
    const std::optional<CandidateRange> cutRange =
        access::candidateRange(map(0).names().table(0), std::string_view(cutQuery.data(), cutQuery.size()));
    const auto expected = bruteForceRange(places, GetParam(), "M\xC3");
    ASSERT_EQ(cutRange.has_value(), expected.has_value());
    if (cutRange) {
        EXPECT_EQ(cutRange->first, expected->first);
        EXPECT_EQ(cutRange->last, expected->second);
    }
}

TEST_P(NameIndexReadersTest, GeneratedPrefixRangesMatchTheModel) {
    ts::NameIndexMapSpec spec = placesMap(GetParam(), ts::generateNames(2000, 7));
    open({spec});
    const ts::NameTableModel& model = models[0].tables[0];
    const NameTable& table = map(0).names().table(0);
    std::vector<std::string> foldedNames;
    for (const std::string& n : model.names) foldedNames.push_back(folded(n, GetParam()));

    int tested = 0;
    for (std::size_t k = 0; tested < 50 && k < 500; ++k) {
        const std::string prefix = ts::firstCodePoints(model.names[(k * 37 + 11) % model.names.size()], 3 + k % 4);
        const std::string key = folded(prefix, GetParam());
        // A name that is itself a shorter beginning of the prefix breaks the range apart; such
        // prefixes say nothing about the bisection.
        bool shorter = false;
        for (const std::string& f : foldedNames) {
            shorter = shorter || (!f.empty() && f.size() < key.size() && key.compare(0, f.size(), f) == 0);
        }
        if (shorter || key.empty()) continue;
        ++tested;
        const auto expected = bruteForceRange(model, GetParam(), prefix);
        const std::optional<CandidateRange> range = access::candidateRange(table, "^" + prefix + "$<~0>");
        ASSERT_EQ(range.has_value(), expected.has_value()) << prefix;
        if (!range) continue;
        EXPECT_EQ(range->first, expected->first) << prefix;
        EXPECT_EQ(range->last, expected->second) << prefix;
    }
    EXPECT_EQ(tested, 50);
}

TEST_P(NameIndexReadersTest, PrefixRangeStaysInsideAnUnsortedTable) {
    // Sorted in the other folding's order than the one the map claims, with letters the two
    // foldings place far apart.
    const std::uint32_t other = GetParam() == ts::asciiFoldingTime ? ts::plainFoldingTime : ts::asciiFoldingTime;
    ts::MapImage image;
    image.add<ts::LeadingBytes>();
    image.add<ts::HeaderSection>()
        .add("Public.Time.Compile", std::to_string(GetParam()))
        .add("Block.NameFeatureIndex", "false");
    image.add<ts::NameSection>(other).text(
        "Ortsname", {"\xC3\x98" "a", "Ob", "Oz", "\xC3\x9F" "x", "ss", "Sz", "\xC3\xA6" "r", "Aer", "Ab", "Zz", "z"});
    Map* m = loadImage(image.build());
    ASSERT_NE(m, nullptr);
    const NameTable& table = m->names().table(0);
    for (const char* prefix : {"o", "oa", "s", "ss", "ae", "a", "z", "\xC3\x98", "\xC3\x9F"}) {
        const com::kest::quor::base::NameRange names(table);
        const com::kest::quor::base::NameRange r = access::prefixRange(table, names.first, names.last, prefix);
        EXPECT_GE(r.first.index(), 0) << prefix;
        EXPECT_LE(r.first.index(), r.last.index()) << prefix;
        EXPECT_LE(r.last.index(), std::int64_t{table.nameCount()}) << prefix;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFoldings, NameIndexReadersTest,
                         ::testing::Values(ts::plainFoldingTime, ts::asciiFoldingTime));

class NameIndexCollectTest : public NameIndexFixture {
protected:
    void SetUp() override { open({placesMap(ts::asciiFoldingTime)}); }
    const NameTable& places() { return map(0).names().table(0); }
    CandidateRange rangeOf(const char* query) { return *access::candidateRange(places(), query); }
};

TEST_F(NameIndexCollectTest, RangeWithoutAngleTakesEveryCandidateAtCostZero) {
    NameRecordList list;
    // The pattern "^Neuzz" matches nothing; without "<" nothing is matched.
    access::collectRange(places(), "^Neu#zz", map(0), rangeOf("^Neu#zz"), list, 0xFFFFFFFFu);
    const ts::NameTableModel& model = models[0].tables[0];
    const CandidateRange range = rangeOf("^Neu");
    ASSERT_EQ(list.size(), 3u);
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(std::string(list[i].text), model.names[range.first + i]);
        EXPECT_EQ(list[i].nameNumber, range.first + i);
        EXPECT_EQ(list[i].nameType, 0u);
        EXPECT_EQ(list[i].mapIndex, indexes[0]);
        EXPECT_EQ(list[i].extra, 0u);
        EXPECT_EQ(list[i].resolved, 1);
        EXPECT_EQ(list[i].table, &places());
    }
}

TEST_F(NameIndexCollectTest, RangeWithAngleMatchesAndKeepsTheCost) {
    NameRecordList list;
    // "Neustadt-Nord" is "Neustadt-Nrd" with one letter inserted; "Neustadt-West" needs more edits.
    access::collectRange(places(), "^Neustadt-Nrd$<~1>", map(0), rangeOf("^Neustadt"), list, 0xFFFFFFFFu);
    ASSERT_EQ(texts(list), std::vector<std::string>{"Neustadt-Nord"});
    EXPECT_EQ(list[0].extra, 1u);
}

TEST_F(NameIndexCollectTest, RangeStopsAtTheLimitAndAfterTheListsLastText) {
    NameRecordList list;
    access::collectRange(places(), "^Neu", map(0), rangeOf("^Neu"), list, 2);
    EXPECT_EQ(list.size(), 2u);

    // Five records already, the last "Berlin", limit 4: the names in folded order are alpha, Berlin,
    // Maus, ...; Maus sorts after Berlin, so reading stops after it with three appended.
    NameRecordList held;
    for (int i = 0; i < 5; ++i) held.push_back(access::NameRecord(0, 0, 0, 0)).text = i == 4 ? "Berlin" : "x";
    access::collectRange(places(), "", map(0), rangeOf(""), held, 4);
    ASSERT_EQ(held.size(), 8u);
    EXPECT_EQ(held[5].text, "alpha");
    EXPECT_EQ(held[6].text, "Berlin");
    EXPECT_EQ(held[7].text, "Maus");
}

std::vector<std::pair<std::string, std::vector<std::string>>> groupsOf(const NameGroupMap& groups) {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const auto& [key, records] : groups.groups()) {
        std::vector<std::string> t;
        for (const access::NameRecord& r : records) t.emplace_back(r.text);
        out.emplace_back(std::string(key), t);
    }
    return out;
}

using Groups = std::vector<std::pair<std::string, std::vector<std::string>>>;

TEST_F(NameIndexCollectTest, GroupLimitKeepsTheSmallestKeys) {
    ts::NameIndexMapSpec spec = placesMap(ts::asciiFoldingTime, {"a", "A", "b", "c", "d"});
    open({spec});
    const NameTable& table = map(1).names().table(0);
    const std::vector<std::string>& stored = models[1].tables[0].names;  // "a" and "A" in stored order
    NameGroupMap groups;
    access::collectNames(table, "^", map(1), 3, groups);
    EXPECT_EQ(groupsOf(groups), (Groups{{"a", {stored[0], stored[1]}}, {"b", {"b"}}, {"c", {"c"}}}));

    NameGroupMap none;
    access::collectNames(table, "^", map(1), 0, none);
    EXPECT_EQ(none.size(), 0u);

    NameRecordList list;
    groups.appendTo(list);
    EXPECT_EQ(texts(list), (std::vector<std::string>{stored[0], stored[1], "b", "c"}));
}

TEST_F(NameIndexCollectTest, SeparatorGroupsByTheWordAfterThePrefix) {
    NameGroupMap words;
    access::collectGroups(places(), "^Neu", map(0), 10, words, "-");
    EXPECT_EQ(groupsOf(words),
              (Groups{{"neuburg", {"Neuburg"}}, {"neustadt", {"Neustadt-Nord", "Neustadt-West"}}}));

    NameGroupMap whole;
    access::collectNames(places(), "^Neu", map(0), 10, whole);
    EXPECT_EQ(whole.size(), 3u);

    // The prefix's nine code points are skipped in every name, so the cut is at no "-".
    NameGroupMap after;
    access::collectGroups(places(), "^Neustadt-", map(0), 10, after, "-");
    EXPECT_EQ(after.size(), 2u);
}

TEST_F(NameIndexCollectTest, PrefixLengthCountsCodePoints) {
    open({placesMap(ts::asciiFoldingTime, {"Gro\xC3\x9F--1", "Gro\xC3\x9F--2"})});
    // "Groß-" is five code points and six bytes: skipping five lands before the second "-".
    NameGroupMap groups;
    access::collectGroups(map(1).names().table(0), "^Gro\xC3\x9F-", map(1), 10, groups, "-");
    EXPECT_EQ(groupsOf(groups), (Groups{{"gross", {"Gro\xC3\x9F--1", "Gro\xC3\x9F--2"}}}));
}

}  // namespace
