// The candidate records, caches, orders, the lookup by search text and the map-index lists.
#include "engine/geo/FenwoCandidates.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geo/FoldedNameOrder.h"
#include "support/RoadMapFixture.h"

namespace {

namespace geo = com::kest::quor::geo;
namespace ts = velmo::testsupport;
using com::kest::base::KString;

std::shared_ptr<geo::CityCandidate> city(const char* name, std::uint32_t population = 0) {
    auto c = std::make_shared<geo::CityCandidate>();
    c->name = name;
    c->population = population;
    return c;
}

TEST(FenwoCandidates, CheckKeyKeepsOrEmptiesTheList) {
    geo::CandidateCache<geo::CityCandidate> cache;
    cache.list.push_back(city("a"));
    EXPECT_FALSE(cache.checkKey("[1|0]x"));
    EXPECT_TRUE(cache.list.empty());
    cache.list.push_back(city("a"));
    EXPECT_TRUE(cache.checkKey("[1|0]x"));
    EXPECT_EQ(cache.list.size(), 1u);
    EXPECT_FALSE(cache.checkKey("[1|0]y"));
    EXPECT_TRUE(cache.list.empty());
    EXPECT_EQ(std::string(cache.key), "[1|0]y");
}

TEST(FenwoCandidates, IdentitiesCountFromOneAndCopiesKeepThem) {
    const geo::StateCandidate first;
    const geo::CountryCandidate second;
    geo::StreetCandidate street;
    EXPECT_EQ(first.identity, 1u);
    EXPECT_EQ(second.identity, 2u);
    EXPECT_EQ(street.identity, 3u);
    EXPECT_EQ(first.slot, 11);
    EXPECT_EQ(first.position, com::kest::quor::access::Position::invalid);
    street.name = "Weg";
    street.elements.push_back(com::kest::quor::access::ElementId::zero());
    street.isPart = true;
    const geo::StreetCandidate copy = street;
    EXPECT_EQ(copy.identity, 3u);
    EXPECT_EQ(std::string(copy.name), "Weg");
    EXPECT_EQ(copy.elements.size(), 1u);
    EXPECT_TRUE(copy.isPart);
    EXPECT_FALSE(copy.bounds.isValid());
    EXPECT_EQ(geo::StreetPoiEntry().streetMatch, 0);
}

TEST(FenwoCandidates, PopulationGreaterComparesUnsigned) {
    std::vector<std::shared_ptr<geo::CityCandidate>> list = {city("a", 0), city("b", 5), city("c", 4294967295u)};
    std::sort(list.begin(), list.end(), geo::PopulationGreater());
    EXPECT_EQ(list[0]->population, 4294967295u);
    EXPECT_EQ(list[1]->population, 5u);
    EXPECT_EQ(list[2]->population, 0u);
}

TEST(FenwoCandidates, PrefixModeEquivalences) {
    const geo::NameFoldLess prefix{true};
    const geo::NameFoldLess plain{false};
    const auto c = city("Neustadt");
    const std::string_view four("neus");
    EXPECT_FALSE(prefix(c, four));
    EXPECT_FALSE(prefix(four, c));
    const std::string_view longer("neustadt an der aisch");
    EXPECT_FALSE(prefix(c, longer));
    EXPECT_FALSE(prefix(longer, c));
    EXPECT_TRUE(plain(c, longer));
    EXPECT_FALSE(plain(longer, c));
}

std::vector<std::string> lookup(const std::vector<const char*>& names, const char* text) {
    std::vector<std::shared_ptr<geo::CityCandidate>> list;
    for (const char* n : names) list.push_back(city(n));
    const auto [low, high] = geo::equivalentRange(list.begin(), list.end(), std::string_view(text), geo::NameFoldLess{true});
    std::vector<std::string> out;
    for (auto it = low; it != high; ++it) out.push_back(std::string((*it)->name));
    return out;
}

TEST(FenwoCandidates, LookupByTheBisection) {
    struct Case {
        std::vector<const char*> list;
        const char* text;
        std::vector<std::string> expected;
    };
    // Worked by hand: the first equivalent element met, then a lower bound before it and an upper
    // bound after it.
    const std::vector<Case> cases = {
        {{"a", "aa", "ab", "b"}, "ab", {"ab"}},  // "a" is equivalent but left of the lower bound
        {{"a", "ab", "abc"}, "abz", {"a", "ab", "abc"}},  // "abc" is not equivalent
        {{}, "a", {}},
        {{"b", "c"}, "a", {}},
        {{"Berg", "Burg", "Dorf"}, "bu", {"Burg"}},
        {{"Berg", "Burg", "Dorf"}, "", {}},  // "" sorts first, never equivalent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lookup(c.list, c.text), c.expected);
    }
}

TEST(FenwoCandidates, LookupStaysInRangeOnRandomPrefixNames) {
    std::mt19937 random(44);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::shared_ptr<geo::CityCandidate>> list;
        const int n = static_cast<int>(random() % 12);
        for (int k = 0; k < n; ++k) {
            std::string name(1 + random() % 4, 'a');
            for (char& ch : name) ch = static_cast<char>('a' + random() % 2);
            auto c = std::make_shared<geo::CityCandidate>();
            c->name = name.c_str();
            list.push_back(c);
        }
        std::sort(list.begin(), list.end(), geo::NameFoldLess{false});
        std::string text(1 + random() % 3, 'a');
        for (char& ch : text) ch = static_cast<char>('a' + random() % 2);
        const auto [low, high] = geo::equivalentRange(list.begin(), list.end(), std::string_view(text), geo::NameFoldLess{true});
        ASSERT_LE(list.begin(), low);
        ASSERT_LE(low, high);
        ASSERT_LE(high, list.end());
    }
}

TEST(FenwoCandidates, MapIndexListsSortAndSearch) {
    geo::MapIndexList list = {7, 65535, 0, 3, 7};
    geo::sortMapIndices(list);
    EXPECT_EQ(list, (geo::MapIndexList{0, 3, 7, 7, 65535}));
    for (std::uint16_t i : {std::uint16_t{0}, std::uint16_t{3}, std::uint16_t{7}, std::uint16_t{65535}}) EXPECT_TRUE(geo::containsMapIndex(list, i)) << i;
    for (std::uint16_t i : {std::uint16_t{1}, std::uint16_t{8}, std::uint16_t{65534}}) EXPECT_FALSE(geo::containsMapIndex(list, i)) << i;
    EXPECT_FALSE(geo::containsMapIndex(geo::MapIndexList(), 0));
}

TEST(FenwoCandidates, ContextTextsWrittenAndRead) {
    EXPECT_EQ(std::string(geo::writeContextText(1, 4, 0)), "1O4O0");
    EXPECT_EQ(std::string(geo::writeContextText(18446744073709551615u, 6, 4294967295u)), "18446744073709551615O6O4294967295");
    std::int32_t kind = -1;
    std::uint32_t position = 0;
    EXPECT_TRUE(geo::readContextText(" +12O 3O-1", 12, kind, position));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(position, 4294967295u);
    // Beyond 64 bits the identity matches nothing.
    EXPECT_FALSE(geo::readContextText("99999999999999999999O4O0", 9223372036854775807u, kind, position));
}

class FenwoDatabaseKey : public ts::RoadMapFixture {};

TEST_F(FenwoDatabaseKey, IdAndChangeCounterInBrackets) {
    // Database ids count from 1 in the process: this fixture's database is the first.
    std::ostringstream first;
    geo::writeDatabaseKey(db, first);
    EXPECT_EQ(first.str(), "[1|" + std::to_string(db.changeCounter()) + "]");
    const com::kest::quor::access::Database other{0};
    std::ostringstream second;
    geo::writeDatabaseKey(other, second);
    EXPECT_EQ(second.str(), "[2|" + std::to_string(other.changeCounter()) + "]");
    const std::uint32_t before = db.changeCounter();
    ts::RoadMapBuilder b("\n  A---B\n");
    b.road("A-B", "tc=31011070; street=Weg; maps=K").map(ts::RoadMapOptions("K"));
    open(b);
    ASSERT_NE(db.changeCounter(), before);
    std::ostringstream third;
    geo::writeDatabaseKey(db, third);
    EXPECT_EQ(third.str(), "[1|" + std::to_string(db.changeCounter()) + "]");
}

}  // namespace
