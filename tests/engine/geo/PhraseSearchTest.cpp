// Phrase patterns and option texts of the name-index lookups, the graded retry on the town's name
// index, the folded key of a name's first part and the element ids that pass a filter.
#include "engine/geo/PhraseSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/access/ExternFilter.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Region.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"
#include "support/GeocodingTownFixture.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;
using com::kest::quor::geo::QueryPhrase;
using com::kest::quor::geo::SearchConfig;

QueryPhrase phrase(const std::vector<std::string>& variants) {
    QueryPhrase p;
    for (const std::string& v : variants) p.variants.push_back(com::kest::base::KString(v.data(), v.size()));
    return p;
}

TEST(PhrasePattern, PrefixAnchorAndTolerance) {
    struct Case {
        std::vector<std::string> variants;
        std::uint32_t prefix;
        std::int32_t tolerance;
        std::uint32_t variant;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"mueller"}, 3, 2, 0, "^mue#ller<p1~2>"},
        {{"ulm"}, 3, 0, 0, "^ulm<p1~0>"},
        {{"ulm"}, 4, 0, 0, "^ulm<p1~0>"},
        {{"mueller"}, 0, 1, 0, "mueller<p1~1>"},
        {{"mueller", "muller"}, 2, 1, 1, "^mu#ller<p1~1>"},
        // A two-byte first letter is one code point of the prefix.
        {{"\xC3\xB6lberg"}, 2, 1, 0, "^\xC3\xB6l#berg<p1~1>"},
        {{"\xC3\xB6lberg"}, 1, 0, 0, "^\xC3\xB6#lberg<p1~0>"},
        // A sequence cut by the end counts byte by byte: "ab" and the lead byte are three.
        {{"ab\xC3"}, 3, 0, 0, "^ab\xC3<p1~0>"},
        {{"ab\xC3"}, 2, 0, 0, "^ab#\xC3<p1~0>"},
        // A stray continuation byte counts as one.
        {{"\x80xy"}, 1, 0, 0, "^\x80#xy<p1~0>"},
        // No such variant: the empty text.
        {{"ulm"}, 2, 0, 3, "^<p1~0>"},
        {{}, 0, 0, 0, "<p1~0>"},
    };
    for (const Case& c : cases) {
        // The variant lives in an exactly sized buffer.
        EXPECT_EQ(std::string(com::kest::quor::geo::buildPhrasePattern(phrase(c.variants), c.prefix, c.tolerance, c.variant)),
                  c.expected)
            << c.expected;
    }
}

TEST(PhrasePattern, NameIndexOptionText) {
    using com::kest::quor::geo::buildNameIndexOptions;
    EXPECT_EQ(std::string(buildNameIndexOptions("71010810", "", 5)),
              "strategy=PrecompiledUnique|types=71010810|max-different=5|ordered=false|separator=+-,.:;/\\&$");
    EXPECT_EQ(std::string(buildNameIndexOptions("71010810", "map-ids=3", 5)),
              "strategy=PrecompiledUnique|types=71010810|map-ids=3|max-different=5|ordered=false|separator=+-,.:;/\\&$");
    EXPECT_EQ(std::string(buildNameIndexOptions("", "", -1)),
              "strategy=PrecompiledUnique|types=|max-different=-1|ordered=false|separator=+-,.:;/\\&$");
}

TEST(PhrasePattern, PrefixKeyFoldsTheFirstPart) {
    struct Case {
        std::string name;
        std::string key;
    };
    for (const Case& c : {Case{"Bad Homburg v. d. H\xC3\xB6he", "bad"}, Case{"-Nord", "nord"}, Case{"Neustadt-Nord", "neustadt"},
                          Case{"Sankt/Georgen", "sankt"}, Case{"Ulm(Donau)", "ulm"}, Case{"A[1]", "a"}, Case{"Altdorf", "altdorf"},
                          Case{"X", "x"}, Case{"", ""}, Case{" Mitte", "mitte"}}) {
        EXPECT_EQ(std::string(com::kest::quor::geo::namePrefixKey(c.name)), c.key) << c.name;
    }
}

class PhraseSearchTown : public ts::GeocodingTownFixture {};

std::vector<std::string> texts(const NameRecordList& list) {
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < list.size(); ++i) out.emplace_back(list[i].text);
    return out;
}

TEST_F(PhraseSearchTown, LongerPhrasesGetMoreErrors) {
    openTown();
    SearchConfig config(&db);
    struct Case {
        std::string variant;
        std::int32_t strategy;
        const char* found;  // null: nothing
    };
    // Edits counted by hand against the town's names; the length gates are 6 bytes for one error
    // and 9 for two.
    const std::vector<Case> cases = {
        {"bayrn", 1, nullptr},              // 5 bytes, one edit from "Bayern": tolerance 0 only
        {"bayern", 1, "Bayern"},            // exact
        {"neustadx", 1, "Neustadt"},        // 8 bytes, one edit
        {"neustaxx", 1, nullptr},           // 8 bytes, two edits: tolerance 2 needs 9 bytes
        {"marktpltx", 1, "Marktplatz"},     // 9 bytes, two edits
        {"neustadx", 3, nullptr},           // under Brudix tolerance 0 only
        {"marktplatz", 3, "Marktplatz"},
    };
    for (const Case& c : cases) {
        config.strategy = c.strategy;
        NameRecordList list;
        const std::uint32_t n =
            com::kest::quor::geo::searchPhraseInNameIndex(list, config, "", phrase({c.variant}), nullptr, 1, 2, 20);
        const std::vector<std::string> found = texts(list);
        if (c.found == nullptr) {
            EXPECT_EQ(n, 0u) << c.variant;
            EXPECT_TRUE(found.empty()) << c.variant;
        } else {
            EXPECT_GT(n, 0u) << c.variant;
            EXPECT_NE(std::find(found.begin(), found.end(), c.found), found.end()) << c.variant;
        }
    }
    // A later variant is searched at a tolerance that variant 0's length admits.
    NameRecordList list;
    config.strategy = 1;
    EXPECT_GT(com::kest::quor::geo::searchPhraseInNameIndex(list, config, "", phrase({"zzzzzzzz", "neustadx"}), nullptr, 1, 2, 20),
              0u);
    // Variant 0 gates every variant: at 5 bytes the other variant is searched exactly only.
    EXPECT_EQ(com::kest::quor::geo::searchPhraseInNameIndex(list, config, "", phrase({"zzzzz", "neustadx"}), nullptr, 1, 2, 20),
              0u);
}

TEST_F(PhraseSearchTown, FilteredElementIdsCoverThePassingTiles) {
    const ts::GeocodingTown town = openTown();
    const auto pos = [&](const ts::TilePoint& p) { return Position{p.x, p.y}; };
    const auto inside = [](const FilterSet& set, std::uint16_t map, std::uint32_t number) {
        return boost::icl::contains(set, filterSetKey(map, number));
    };
    // A box over the west part of the town.
    const ts::TilePoint a = town.town().nodes.at("A");
    ExternFilter west;
    west.setRegion(BoundingBoxRegion(pos(town.shifted(a, -50, -50)), pos(town.shifted(a, 200, 100))));
    FilterSet set;
    set.add(IdInterval(filterSetKey(town.village().index, 1), filterSetKey(town.village().index, 9), 3));  // emptied first
    com::kest::quor::geo::collectFilteredElementIds(db, west, set);
    ASSERT_FALSE(set.empty());
    for (const IdInterval& r : set) EXPECT_EQ(r.lowestIncluded().mapIndex(), town.town().index);
    // Every element the searches find through the same filter lies in a passing tile.
    PointSearch points;
    std::size_t seen = 0;
    for (points.begin(db, west); points.valid != 0; points.next(), ++seen) {
        EXPECT_TRUE(inside(set, points.cursor.mapIndex, points.cursor.current)) << points.cursor.current;
    }
    PolylineSearch edges;
    for (edges.begin(db, west); edges.valid != 0; edges.next(), ++seen) {
        EXPECT_TRUE(inside(set, edges.cursor.mapIndex, edges.cursor.current)) << edges.cursor.current;
    }
    EXPECT_GT(seen, 0u);
    // Without a region every element of both maps is inside.
    com::kest::quor::geo::collectFilteredElementIds(db, ExternFilter(), set);
    for (const ts::RoadMapModel* m : {&town.town(), &town.village()}) {
        for (const ts::RoadElementModel& e : m->elements) EXPECT_TRUE(inside(set, m->index, e.recordAddress));
        for (const ts::RoomModel& r : m->rooms) EXPECT_TRUE(inside(set, m->index, r.recordAddress));
        for (const ts::PoiModel& p : m->pois) EXPECT_TRUE(inside(set, m->index, p.recordAddress));
    }
}

}  // namespace
