#include <gtest/gtest.h>

#include <string>

#include "engine/base/NameMatching.h"
#include "engine/base/RegexMatcher.h"

namespace {

using namespace com::kest::quor::base;
using com::kest::base::KString;

constexpr std::int32_t U = RegexMatcher::unset;
constexpr std::int32_t L = RegexMatcher::largest;

TEST(RegexMatcher, NewMatcherState) {
    RegexMatcher m;
    EXPECT_FALSE(m.compiled());
    EXPECT_TRUE(m.exact());
    EXPECT_FALSE(m.ownFolding());
    EXPECT_EQ(m.variant(), 0u);
    EXPECT_EQ(m.compileFlags(), 0u);
    EXPECT_EQ(m.parameters().costInsert, U);
    EXPECT_EQ(m.parameters().maxErrors, U);
    EXPECT_EQ(m.scratch().capacity(), 1023u);
    EXPECT_EQ(m.match("anything"), -1);
}

struct OptionsCase {
    const char* text;
    std::uint32_t length;
    bool exact;
    bool ownFolding;
    // insertion, deletion, substitution cost, max cost, max insertions, deletions, substitutions, errors
    std::int32_t p[8];
};

const OptionsCase optionsCases[] = {
    {"abc", 3, true, false, {U, U, U, U, U, U, U, U}},
    {"abc>", 4, true, false, {U, U, U, U, U, U, U, U}},
    {"abc<~0>", 3, false, false, {1, 1, 1, 0, U, U, U, 0}},
    {"abc<~1>", 3, false, false, {1, 1, 1, U, U, U, U, 1}},
    {"abc<x1>", 7, true, false, {U, U, U, U, U, U, U, U}},
    {"abc<p0>", 3, false, false, {1, 1, 1, U, U, U, U, U}},
    {"abc<p>", 3, false, true, {1, 1, 1, U, U, U, U, U}},
    {"abc<p2~1>", 3, false, true, {1, 1, 1, U, U, U, U, 1}},
    {"abc<>", 3, false, false, {1, 1, 1, U, U, U, U, U}},
    {"<>", 0, false, false, {1, 1, 1, U, U, U, U, U}},
    {"abc<d1i1>", 3, false, false, {1, 1, 1, U, U, U, U, U}},
    {"abc<i2d3s4>", 3, false, false, {2, 3, 4, U, U, U, U, U}},
    {"abc<c5#2+1-3f9>", 3, false, false, {1, 1, 1, 5, 1, 3, 2, U}},
    {"abc<1d>", 7, true, false, {U, U, U, U, U, U, U, U}},
    {"abc<d 2 0>", 3, false, false, {1, 20, 1, U, U, U, U, U}},
    {"abc<p~1x>", 9, true, false, {U, U, U, U, U, U, U, U}},
    {"a<b<~2>", 3, false, false, {1, 1, 1, U, U, U, U, 2}},
    // A number too large for 32 bits is the largest one, not unset.
    {"abc<~99999999999>", 3, false, false, {1, 1, 1, U, U, U, U, L}},
    {"abc<i99999999999999999999>", 3, false, false, {L, 1, 1, U, U, U, U, U}},
    {"abc<c2147483647d2147483646>", 3, false, false, {1, L, 1, L, U, U, U, U}},
    {"abc<d1d2>", 3, false, false, {1, 12, 1, U, U, U, U, U}},
};

TEST(RegexMatcher, ParseOptions) {
    RegexMatcher m;
    for (const OptionsCase& c : optionsCases) {
        EXPECT_EQ(m.parseOptions(c.text), c.length) << c.text;
        EXPECT_EQ(m.exact(), c.exact) << c.text;
        EXPECT_EQ(m.ownFolding(), c.ownFolding) << c.text;
        const ApproximateParameters& p = m.parameters();
        const std::int32_t got[8] = {p.costInsert, p.costDelete,    p.costSubstitute, p.maxCost,
                                     p.maxInsert,  p.maxDelete, p.maxSubstitute,  p.maxErrors};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], c.p[i]) << c.text << " parameter " << i;
        EXPECT_EQ(m.compileFlags(), 0u) << c.text;
    }
}

TEST(RegexMatcher, CompileFlagsFollowOwnFolding) {
    RegexMatcher m;
    ASSERT_TRUE(m.compile("Berlin<p>", 0));
    EXPECT_EQ(m.compileFlags(), 9u);
    ASSERT_TRUE(m.compile("Berlin", 0));
    EXPECT_EQ(m.compileFlags(), 11u);
    ASSERT_TRUE(m.compileText("Berlin", true, 0));
    EXPECT_EQ(m.compileFlags(), 9u);
    EXPECT_TRUE(m.ownFolding());
    EXPECT_EQ(m.match("BERLIN"), 0);
}

TEST(RegexMatcher, ExactMatching) {
    RegexMatcher m;
    ASSERT_TRUE(m.compile("^berlin", 0));
    EXPECT_EQ(m.match("berlin mitte"), 0);
    EXPECT_EQ(m.match("bremen"), -1);
    EXPECT_EQ(regexMatch("^berlin", "Berlin Mitte", 0), 0);
    EXPECT_EQ(regexMatch("abc<x1>", "abc<x1>", 0), 0);
    EXPECT_EQ(regexMatch("abc<x1>", "abc", 0), -1);
    // The last pattern stays compiled.
    EXPECT_TRUE(globalRegexMatcher().compiled());
    EXPECT_EQ(globalRegexMatcher().match("xabc<x1>"), 0);
}

TEST(RegexMatcher, ApproximateMatchingCountsEdits) {
    RegexMatcher m;
    ASSERT_TRUE(m.compile("berlin<~1>", 0));
    EXPECT_EQ(m.match("berlin"), 0);
    EXPECT_EQ(m.match("berlim"), 1);
    EXPECT_EQ(m.match("bxrlim"), -1);
    ASSERT_TRUE(m.compile("berlin<~0>", 0));
    EXPECT_EQ(m.match("berlin"), 0);
    EXPECT_EQ(m.match("berlim"), -1);
}

// Hand-worked: "^abc$" against "abXc" needs the insertion of X (or more than the text's length in
// other edits, which anchoring forbids), so an unaffordable insertion means no match. TRE sums costs
// in int: handed these costs as they are, it answered 1410065408 for "xyz" (five edits of 2e9
// wrapped round) and -2147483647 for "aXXbc".
TEST(RegexMatcher, HugeCostsStayDear) {
    RegexMatcher m;
    const struct {
        const char* pattern;
        const char* text;
        std::int32_t cost;
    } cases[] = {
        {"^abc$<>", "abXc", 1},
        {"^abc$<i99999999999999999999>", "abXc", -1},
        {"^abc$<i99999999999999999999>", "abc", 0},
        {"^abc$<i99999999999999999999>", "abX", 1},
        // Dropping the 'a' costs one deletion; the two insertions are too dear.
        {"abc<i2147483646>", "aXXbc", 1},
        {"abc<i2000000000d2000000000s2000000000>", "xyz", -1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m.compile(c.pattern, 0)) << c.pattern;
        EXPECT_EQ(m.match(c.text), c.cost) << c.pattern << " against " << c.text;
    }
}

TEST(RegexMatcher, RejectedPatternLeavesNothingCompiled) {
    RegexMatcher m;
    ASSERT_TRUE(m.compile("ok", 0));
    EXPECT_FALSE(m.compile("a(b", 0));
    EXPECT_FALSE(m.compiled());
    EXPECT_EQ(m.match("a(b"), -1);
    EXPECT_FALSE(m.compile("[abc<~1>", 0));
    EXPECT_EQ(m.match("abc"), -1);
    // Own folding drops the parenthesis, so the same text compiles.
    EXPECT_TRUE(m.compile("a(b<p>", 0));
    EXPECT_EQ(regexMatch("a(b", "ab", 0), -1);
}

TEST(RegexMatcher, OwnFoldingKeepsBracketsAndDropsBlanks) {
    KString folded;
    foldTextKeepingMetacharacters("[ÄB ]x Y.*|(Ö)$", folded, 0);
    EXPECT_EQ(folded, "[ÄB ]xy.*|o$");
    foldTextKeepingMetacharacters("^Ærø+", folded, 0xFFFFFFFFu);
    EXPECT_EQ(folded, "^aero+");

    RegexMatcher m;
    ASSERT_TRUE(m.compileText("[Ab]c d", true, 0));
    EXPECT_EQ(m.match("B C D"), 0);  // folds to bcd
    EXPECT_EQ(m.match("Acd"), -1);   // folds to acd; the bracket still holds A, not a
}

TEST(RegexMatcher, VariantPicksTheFoldingOfPatternAndText) {
    RegexMatcher m;
    ASSERT_TRUE(m.compileText("Ø", true, 1280447999u));
    EXPECT_EQ(m.match("o"), -1);
    EXPECT_EQ(m.match("ø"), 0);
    ASSERT_TRUE(m.compileText("Ø", true, 1280448000u));
    EXPECT_EQ(m.match("o"), 0);
    EXPECT_EQ(m.match("Ø"), 0);
}

TEST(RegexMatcher, LongTextGrowsTheScratch) {
    RegexMatcher m;
    ASSERT_TRUE(m.compile("zz<p~1>", 0));
    const std::string text = std::string(1999, 'A') + "Z";
    EXPECT_EQ(m.match(text), 1);  // "az" costs one substitution against zz
    EXPECT_EQ(m.scratch().capacity(), 2000u);
    EXPECT_EQ(m.match(std::string(1500, 'a')), -1);
    EXPECT_EQ(m.scratch().capacity(), 2000u);
    // Blanks fold away, but the scratch is sized to the whole text before the fold.
    const std::string pattern = std::string(3000, ' ') + "x<p>";
    ASSERT_TRUE(m.compile(pattern, 0));
    EXPECT_EQ(m.scratch().capacity(), pattern.size());
    EXPECT_EQ(m.match("X"), 0);
}

// Costs from tre-agrep 0.8.0 (Debian's tre-agrep), computed once with
//   printf '%s\n' TEXT | LC_ALL=C tre-agrep -i -s -I i -D d -S s -E c -e PATTERN
// (the number before ':'; -1 where it printed nothing). tre-agrep's -E limits the cost.
struct OracleCase {
    const char* pattern;
    const char* text;
    int insertCost, deleteCost, substituteCost, maxCost;
    int cost;
};

const OracleCase oracleCases[] = {
    {"berlin", "berlin mitte", 1, 1, 1, 2, 0},  {"berlin", "berlim", 1, 1, 1, 1, 1},
    {"berlin", "bxrlim", 1, 1, 1, 1, -1},       {"berlin", "bxrlim", 1, 1, 1, 2, 2},
    {"berlin", "BERLIN", 1, 1, 1, 0, 0},        {"^berlin", "xberlin", 1, 1, 1, 1, 1},
    {"^berlin", "xberlin", 2, 2, 2, 1, -1},     {"^berlin", "xberlin", 1, 1, 1, 0, -1},
    {"hamburg", "hambrug", 1, 1, 1, 2, 2},      {"hamburg", "hambrug", 1, 1, 3, 4, 2},
    {"hamburg", "hamburgh", 1, 1, 1, 1, 0},     {"muenchen", "munchen", 1, 1, 1, 1, 1},
    {"muenchen", "munchen", 3, 3, 1, 3, 3},     {"muenchen", "munchen", 1, 5, 1, 5, 5},
    {"koeln", "kln", 1, 1, 1, 2, 2},            {"koeln", "kln", 2, 3, 1, 6, 6},
    {"koeln", "kln", 2, 3, 1, 5, -1},           {"str.sse", "strasse", 1, 1, 1, 0, 0},
    {"str.sse", "strse", 1, 1, 1, 1, -1},       {"b[ae]rn", "bern", 1, 1, 1, 0, 0},
    {"b[ae]rn", "born", 1, 1, 1, 1, 1},         {"b[ae]rn", "born", 1, 1, 2, 3, 2},
    {"colou?r", "colr", 1, 1, 1, 1, 1},         {"colou?r", "color", 1, 1, 1, 0, 0},
    {"mitte$", "mitte west", 1, 1, 1, 2, -1},   {"mitte$", "berlin mitt", 1, 1, 1, 2, 1},
    {"abc", "xyz", 1, 1, 1, 2, -1},             {"abc", "xyz", 1, 1, 1, 3, 3},
    {"frankfurt", "frnkfrt", 1, 1, 1, 2, 2},    {"frankfurt", "frnkfrt", 1, 2, 1, 4, 4},
    {"frankfurt", "frnkfrt", 1, 2, 1, 3, -1},
};

TEST(RegexMatcher, ApproximateCostsAgreeWithTreAgrep) {
    RegexMatcher m;
    for (const OracleCase& c : oracleCases) {
        const std::string pattern = std::string(c.pattern) + "<i" + std::to_string(c.insertCost) + "d" +
                                    std::to_string(c.deleteCost) + "s" + std::to_string(c.substituteCost) + "c" +
                                    std::to_string(c.maxCost) + ">";
        ASSERT_TRUE(m.compile(pattern, 0)) << pattern;
        EXPECT_EQ(m.match(c.text), c.cost) << pattern << " against " << c.text;
    }
}

TEST(Similarity, PercentFromBothDirections) {
    // 10 + 10 bytes; one substitution costs 1 each way: 100 - 200 / 20.
    EXPECT_EQ(similarityPercent("abcdefghij", "abcdefghij", false, 0), 100);
    EXPECT_EQ(similarityPercent("abcdefghij", "abcdefghix", false, 0), 90);
    EXPECT_EQ(similarityPercent("", "", false, 0), 100);
    EXPECT_EQ(similarityPercent("", "", true, 0), 100);
    // A pattern that TRE rejects matches nothing.
    EXPECT_EQ(similarityPercent("ab[cd", "abcd", false, 0), 0);
    // Maximum errors 0 in the suffix: no approximate match of the other text.
    EXPECT_EQ(similarityPercent("abcd<~0>", "abcx", false, 0), 0);
    // Fold first: both sides spelled in ASCII whatever the variant.
    EXPECT_EQ(similarityPercent("Köln!", "KOLN-", true, 0), 100);
    // "aero" against "aerx" costs 1 each way; fold first divides by 4 + 4, otherwise by 5 + 4.
    EXPECT_EQ(similarityPercent("Ærø", "aerx", true, 0), 75);
    EXPECT_EQ(similarityPercent("Ærø", "aerx", false, 0xFFFFFFFFu), 78);
    EXPECT_TRUE(globalRegexMatcher().compiled());
}

}  // namespace
