#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/geo/MatchScoring.h"
#include "engine/geo/Tokenizer.h"

namespace {

using namespace com::kest::quor::geo;
using com::kest::quor::access::Position;

Tokenizer tokensWithFolded(std::initializer_list<const char*> folded) {
    Tokenizer t;
    for (const char* f : folded) t.tokens.emplace_back().folded = f;
    return t;
}

Address at(Position p, double mean = 0.0, const char* name = "") {
    Address a;
    a.position = p;
    a.score = WeightedScore{mean, 1.0};
    a.slotValues[kSlotStreet] = name;
    return a;
}

TEST(SlotAssignment, StartsUnfilled) {
    const Tokenizer t = tokensWithFolded({"a", "b", "c"});
    const SlotAssignment s(nullptr, &t);
    EXPECT_EQ(s.slotPhrase, (com::kest::base::KVector<std::int32_t>(11, -1)));
    EXPECT_EQ(s.tokenUse, (com::kest::base::KVector<std::int32_t>(3, 0)));
}

TEST(SlotAssignment, CoverageCountsFoldedBytesOfUsedTokens) {
    const Tokenizer t = tokensWithFolded({"abc", "de"});
    SlotAssignment s(nullptr, &t);
    s.tokenUse = {1, 0};
    const WeightedScore c = s.coverage();
    EXPECT_DOUBLE_EQ(c.mean, 0.6);
    EXPECT_EQ(c.weight, 5.0);

    const Tokenizer empty = tokensWithFolded({"", ""});
    SlotAssignment e(nullptr, &empty);
    e.tokenUse = {1, 1};
    EXPECT_EQ(e.coverage().mean, 0.0);
    EXPECT_EQ(e.coverage().weight, 0.0);
}

TEST(SlotAssignment, Exclusivity) {
    Tokenizer t = tokensWithFolded({"a", "b", "c"});
    t.phrases.resize(3);
    t.phrases[0].first = 0;
    t.phrases[0].last = 1;
    t.phrases[1].first = 2;
    t.phrases[1].last = 2;
    t.phrases[2].first = 2;
    t.phrases[2].last = 1;
    SlotAssignment s(nullptr, &t);
    EXPECT_EQ(s.exclusivity(kSlotStreet), 0.0);
    s.slotPhrase[kSlotStreet] = 0;
    s.slotPhrase[kSlotCity] = 1;
    s.slotPhrase[kSlotZip] = 2;
    s.tokenUse = {2, 2, 0};
    EXPECT_EQ(s.exclusivity(kSlotStreet), 0.5);
    EXPECT_EQ(s.exclusivity(kSlotCity), 1.0);  // no uses
    EXPECT_EQ(s.exclusivity(kSlotZip), 1.0);   // last before first
    s.tokenUse = {1, 1, 1};
    EXPECT_EQ(s.exclusivity(kSlotStreet), 1.0);
    EXPECT_THROW(s.exclusivity(11), std::out_of_range);
}

TEST(MatchScoring, ScoreOrderComputesMissingScores) {
    Address a;
    a.slotScores[kSlotStreet] = WeightedScore{1.0, 1.0};
    Address b;
    EXPECT_TRUE(addressScoreGreater(a, b));
    EXPECT_FALSE(a.scoreMissing());
    EXPECT_FALSE(b.scoreMissing());
    EXPECT_FALSE(addressScoreGreater(b, a));
    Address c(a);
    EXPECT_FALSE(addressScoreGreater(a, c));  // equal scores are equivalent
}

// Packed distances by hand: y differences count half (dy >> 1); x differences are scaled by the
// cosine table. At the equator (entry 2048, cos ~ 1) dx 150 gives 150 * 65535 >> 16 = 149; at
// y = 3579139413 (60 degrees, entry 3413: trunc(4294967295 * cos 59.9852 deg) = 2148443814) dx 200
// gives 200 * 32782 >> 16 = 100.
TEST(MatchScoring, OrderNearAValidReference) {
    const Position equator{0x40000000u, 0x80000000u};
    const Position sixty{0x40000000u, 3579139413u};
    const struct {
        Position reference;
        Position a, b;
        bool aFirst;
    } cases[] = {
        {equator, {equator.x + 150, equator.y}, {equator.x, equator.y + 250}, false},  // 149 against 125
        {equator, {equator.x + 150, equator.y}, {equator.x, equator.y + 310}, true},   // 149 against 155
        {sixty, {sixty.x + 200, sixty.y}, {sixty.x, sixty.y + 190}, false},            // 100 against 95
        {sixty, {sixty.x - 200, sixty.y}, {sixty.x, sixty.y - 210}, true},             // 100 against 105
        {equator, equator, equator, false},
    };
    for (const auto& c : cases) {
        Address a = at(c.a, 0.0);
        Address b = at(c.b, 1.0);
        EXPECT_EQ(addressOrderNear(c.reference, a, b), c.aFirst) << c.a.x << ',' << c.a.y;
    }
}

TEST(MatchScoring, OrderNearAnInvalidReference) {
    const struct {
        Position a, b;
        double meanA, meanB;
        bool aFirst;
    } cases[] = {
        {{1, 1}, {2, 2}, 0.0, 1.0, true},   // lower in both, whatever the scores
        {{2, 2}, {1, 1}, 1.0, 0.0, false},  // higher in both
        {{1, 2}, {2, 1}, 0.9, 0.1, true},   // crossed: by score
        {{1, 2}, {2, 1}, 0.1, 0.9, false},
        {{5, 5}, {5, 5}, 0.9, 0.1, true},   // equal: by score
        {{1, 5}, {2, 5}, 0.1, 0.9, false},  // equal y: by score
    };
    for (const auto& c : cases) {
        Address a = at(c.a, c.meanA);
        Address b = at(c.b, c.meanB);
        EXPECT_EQ(addressOrderNear(Position::invalid, a, b), c.aFirst) << c.a.x << ',' << c.a.y;
    }
}

std::vector<std::string> names(const com::kest::base::KVector<Address>& list) {
    std::vector<std::string> out;
    for (const Address& a : list) out.emplace_back(a.slotValues[kSlotStreet]);
    return out;
}

TEST(MatchScoring, SortsByScoreAndByDistance) {
    com::kest::base::KVector<Address> list{at({10, 10}, 0.2, "c"), at({30, 30}, 0.9, "a"), at({20, 20}, 0.5, "b"),
                                           at({40, 40}, 0.1, "d")};
    sortAddressesByScore(list.data(), list.data() + list.size());
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c", "d"}));
    sortAddressesNear(list.data(), list.data() + list.size(), Position{41, 41});
    EXPECT_EQ(names(list), (std::vector<std::string>{"d", "a", "b", "c"}));
    sortAddressesNear(list.data(), list.data() + list.size(), Position::invalid);
    EXPECT_EQ(names(list), (std::vector<std::string>{"c", "b", "a", "d"}));
}

// A before B by position, B before C and C before A by score: the sort must still end in range
// and keep every record.
TEST(MatchScoring, CyclicOrderNearAnInvalidReferenceStaysInRange) {
    com::kest::base::KVector<Address> list;
    for (int i = 0; i < 40; ++i) {
        list.push_back(at({1, 1}, 0.1, "A"));
        list.push_back(at({2, 2}, 0.9, "B"));
        list.push_back(at({3, 1}, 0.5, "C"));
    }
    sortAddressesNear(list.data(), list.data() + list.size(), Position::invalid);
    std::vector<std::string> sorted = names(list);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected;
    for (const char* n : {"A", "B", "C"}) expected.insert(expected.end(), 40, n);
    EXPECT_EQ(sorted, expected);

    // A score that became NaN answers false both ways.
    list.push_back(at({7, 7}, std::numeric_limits<double>::quiet_NaN(), "N"));
    sortAddressesByScore(list.data(), list.data() + list.size());
    EXPECT_EQ(list.size(), 121u);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const Address& a) { return a.slotValues[kSlotStreet] == "N"; }),
              1);
}

TEST(MatchScoring, SmallHelpers) {
    int x = 1;
    com::kest::base::KVector<int*> pointers{nullptr, nullptr, &x, nullptr};
    bool found = false;
    EXPECT_EQ(firstNonNull(pointers, found), 2u);
    EXPECT_TRUE(found);
    com::kest::base::KVector<int*> none{nullptr};
    EXPECT_EQ(firstNonNull(none, found), 1u);
    EXPECT_FALSE(found);

    com::kest::base::KVector<Address> results(2);
    EXPECT_EQ(&resultAt(results, 1), &results[1]);
    try {
        resultAt(results, 2);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "vector");
    }
}

}  // namespace
