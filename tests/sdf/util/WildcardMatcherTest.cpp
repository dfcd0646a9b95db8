#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "sdf/util/StringUtil.h"
#include "sdf/util/WildcardMatcher.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Character.h"
#include "tolv/base/java/lang/NullPointerException.h"

using namespace tolv::base::java;
using com::kest::sdf::util::WildcardMatcher;
using com::kest::sdf::util::WildcardMatcherPtr;
using lang::String;
using lang::StringPtr;

namespace {

StringPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }

bool matches(const std::string& pattern, const std::string& text, bool caseSensitive = true) {
    const WildcardMatcherPtr m(new WildcardMatcher(s(pattern), caseSensitive));
    return m->matches(s(text));
}

std::vector<std::string> texts(const WildcardMatcher::PartsPtr& parts) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < parts->length; ++i) out.emplace_back((*parts)[i]->toUTF8());
    return out;
}

// The matching rule written out as a plain recursion over parts, trying every position of a "*":
// exponential, so only for short texts.
bool unitsEqual(char16_t a, char16_t b, bool ignoreCase) {
    if (a == b) return true;
    if (!ignoreCase) return false;
    const char16_t ua = lang::Character::toUpperCase(a);
    const char16_t ub = lang::Character::toUpperCase(b);
    return ua == ub || lang::Character::toLowerCase(ua) == lang::Character::toLowerCase(ub);
}

bool referenceMatch(const std::u16string& text, const std::vector<std::u16string>& parts,
                    std::size_t position, std::size_t index, bool ignoreCase) {
    if (index == parts.size()) return position == text.size();
    const std::u16string& part = parts[index];
    if (index == 0 && part == u"!") return !referenceMatch(text, parts, position, 1, ignoreCase);
    if (part == u"*") {
        for (std::size_t p = position; p <= text.size(); ++p) {
            if (referenceMatch(text, parts, p, index + 1, ignoreCase)) return true;
        }
        return false;
    }
    if (part == u"?")
        return position < text.size() && referenceMatch(text, parts, position + 1, index + 1, ignoreCase);
    if (position + part.size() > text.size()) return false;
    for (std::size_t k = 0; k < part.size(); ++k) {
        if (!unitsEqual(text[position + k], part[k], ignoreCase)) return false;
    }
    return referenceMatch(text, parts, position + part.size(), index + 1, ignoreCase);
}

// Patterns of "*", "?" and letters, where the matcher and Python's fnmatch.fnmatchcase share their
// rules. Printed once by tools/wildcard_oracle.py: per pattern one character per text, '1' for a
// match, first case-sensitive, then case-blind (both sides lower-cased).
struct WildcardRow {
    const char* pattern;
    const char* caseSensitive;
    const char* caseBlind;
};

const char* const kWildcardTexts[] = {
    "",    "a",   "b",    "A",    "aa",   "ab",    "ba",   "bA",     "aab",     "aba",
    "abb", "bab", "abab", "abba", "baab", "ababa", "aAbB", "bbbbba", "roadmap", "maproad",
};
const WildcardRow kWildcardRows[] = {
    {"a", "01000000000000000000", "01010000000000000000"},
    {"A", "00010000000000000000", "01010000000000000000"},
    {"ab", "00000100000000000000", "00000100000000000000"},
    {"*", "11111111111111111111", "11111111111111111111"},
    {"?", "01110000000000000000", "01110000000000000000"},
    {"**", "11111111111111111111", "11111111111111111111"},
    {"??", "00001111000000000000", "00001111000000000000"},
    {"*?", "01111111111111111111", "01111111111111111111"},
    {"?*", "01111111111111111111", "01111111111111111111"},
    {"*a", "01001010010001010100", "01011011010001010100"},
    {"a*", "01001100111011011000", "01011100111011011000"},
    {"*a*", "01001110111111111111", "01011111111111111111"},
    {"?a", "00001010000000000000", "00001011000000000000"},
    {"a?", "00001100000000000000", "00001100000000000000"},
    {"a*b", "00000100101010000000", "00000100101010001000"},
    {"a*a", "00001000010001010000", "00001000010001010000"},
    {"*ab*", "00000100111111110000", "00000100111111111000"},
    {"*b*a*", "00000010010111110100", "00000011010111110100"},
    {"ab*ba", "00000000000001010000", "00000000000001010000"},
    {"a?b*", "00000000101001001000", "00000000101001001000"},
    {"*a?b", "00000000101000100000", "00000000101000101000"},
    {"?*?", "00001111111111111111", "00001111111111111111"},
    {"a**b", "00000100101010000000", "00000100101010001000"},
    {"*a*b*a", "00000000010001010000", "00000000010001010000"},
    {"b??", "00000000000100000000", "00000000000100000000"},
    {"*A*", "00010001000000001000", "01011111111111111111"},
    {"*B", "00000000000000001000", "00100100101110101000"},
    {"a*B*", "00000000000000001000", "00000100111011011000"},
    {"??b*", "00000000101101001100", "00000000101101001100"},
    {"*b?", "00000011011001011100", "00000011011001011100"},
    {"?a*a?", "00000000000000100001", "00000000000000100001"},
    {"*road*", "00000000000000000011", "00000000000000000011"},
    {"map*", "00000000000000000001", "00000000000000000001"},
    {"*map", "00000000000000000010", "00000000000000000010"},
    {"m?p*d", "00000000000000000001", "00000000000000000001"},
    {"*o*a*", "00000000000000000011", "00000000000000000011"},
};

}  // namespace

TEST(WildcardMatcherTest, MatchesTheListedCases) {
    struct Case {
        const char* pattern;
        const char* text;
        bool caseSensitive;
        bool expected;
    };
    const Case cases[] = {
        {"*.smd", "map.smd", true, true},
        {"*.smd", ".smd", true, true},
        {"*.smd", "map.smdx", true, false},
        {"a*", "a", true, true},
        {"a*", "abc", true, true},
        {"a?c", "abc", true, true},
        {"a?c", "ac", true, false},
        {"ab*ba", "aba", true, false},
        {"ab*ba", "abba", true, true},
        {"a*?", "ab", true, true},
        {"a*?", "a", true, false},
        {"!*.tmp", "a.txt", true, true},
        {"!*.tmp", "b.tmp", true, false},
        {"*.txt&!a*", "b.txt", true, true},
        {"*.txt&!a*", "a.txt", true, false},
        {"a|b", "a", true, true},
        {"a|b", "b", true, true},
        {"a|b", "ab", true, false},
        {"*.SMD", "map.smd", false, true},
        {"*.SMD", "map.smd", true, false},
        {"A?C", "abc", false, true},
        {"", "", true, false},
        {"", "x", true, false},
        {"|", "", true, false},
        {"|", "x", true, false},
        {"&", "", true, true},
        {"&", "anything", true, true},
        {"a||b|", "b", true, true},
        {"a!*", "a!x", true, true},
        {"a!*", "ax", true, false},
        {"!", "x", true, true},
        {"!", "", true, false},
        {"!!a", "!a", true, false},
        {"!!a", "a", true, true},
        {"*", "", true, true},
        {"**", "abc", true, true},
        {"*a*b*c", "xaybzc", true, true},
        {"*a*b*c", "xaybzcz", true, false},
        {"?", "", true, false},
        {"*?*", "x", true, true},
        {"a*b*", "ab", true, true},
        {"x&y", "x", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches(c.pattern, c.text, c.caseSensitive), c.expected)
            << '"' << c.pattern << "\" on \"" << c.text << "\", case-sensitive " << c.caseSensitive;
    }
}

TEST(WildcardMatcherTest, CompilesPartsConjunctsAndAlternatives) {
    const WildcardMatcherPtr m(new WildcardMatcher(s("x")));
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"*.smd", {"*", ".smd"}}, {"!a?c", {"!", "a", "?", "c"}},
        {"a**", {"a", "*", "*"}}, {"a!b", {"a!b"}},
        {"*!", {"*", "!"}},       {"", {}},
        {"??", {"?", "?"}},       {"ab", {"ab"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(m->compileParts(s(c.text))), c.parts) << c.text;

    const lang::ObjectArrayPtr alternatives = m->compile(s("|a&b&&*c||d|"));
    ASSERT_EQ(alternatives->length, 2);
    const lang::ObjectArrayPtr first((*alternatives)[0]);
    ASSERT_EQ(first->length, 3);
    EXPECT_EQ(texts(WildcardMatcher::PartsPtr((*first)[1])), (std::vector<std::string>{"b"}));
    EXPECT_EQ(texts(WildcardMatcher::PartsPtr((*first)[2])), (std::vector<std::string>{"*", "c"}));
    EXPECT_EQ(lang::ObjectArrayPtr((*alternatives)[1])->length, 1);
    EXPECT_EQ(m->compileAlternative(s("&"))->length, 0);
}

TEST(WildcardMatcherTest, TellsPatternsFromNames) {
    for (const char* p : {"a|b", "!x", "*", "x?y", "a*"}) EXPECT_TRUE(WildcardMatcher::isPattern(s(p))) << p;
    for (const char* p : {"a&b", "abc", "", "a!"}) EXPECT_FALSE(WildcardMatcher::isPattern(s(p))) << p;
    const WildcardMatcherPtr m(new WildcardMatcher(s("*.tmp"), false));
    EXPECT_TRUE(m->isPattern());
    EXPECT_EQ(m->getPattern()->toUTF8(), std::string("*.tmp"));
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>(
                  [] { WildcardMatcherPtr n(new WildcardMatcher(StringPtr())); }),
              "<no message>");
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>([&] { m->matches(StringPtr()); }),
              "<no message>");
}

TEST(WildcardMatcherTest, TextFormShowsEachConjunctInItsFrame) {
    const WildcardMatcherPtr m(new WildcardMatcher(s("a&b|c")));
    const std::string lineBreak = com::kest::sdf::util::StringUtil::LINE_BREAK()->toUTF8();
    std::string text = m->toString()->toUTF8();
    // Per line: the alternative's index, ": ", then ">" name "@" hexadecimal hash "< " per conjunct.
    std::vector<int> conjuncts;
    for (std::size_t cut; (cut = text.find(lineBreak)) != std::string::npos;
         text.erase(0, cut + lineBreak.size())) {
        const std::string line = text.substr(0, cut);
        const std::string index = std::to_string(conjuncts.size()) + ": ";
        ASSERT_EQ(line.compare(0, index.size(), index), 0) << line;
        int count = 0;
        for (std::size_t at = index.size(); at < line.size(); ++count) {
            ASSERT_EQ(line[at], '>') << line;
            const std::size_t close = line.find("< ", at);
            ASSERT_NE(close, std::string::npos) << line;
            const std::string part = line.substr(at + 1, close - at - 1);
            const std::size_t hash = part.find('@');
            ASSERT_NE(hash, std::string::npos) << part;
            EXPECT_GT(hash, 0u) << part;
            EXPECT_EQ(part.find_first_not_of("0123456789abcdef", hash + 1), std::string::npos) << part;
            at = close + 2;
        }
        conjuncts.push_back(count);
    }
    EXPECT_EQ(text, "");
    EXPECT_EQ(conjuncts, (std::vector<int>{2, 1}));
    EXPECT_EQ(WildcardMatcherPtr(new WildcardMatcher(s("||")))->toString()->length(), 0);
}

// Many stars over a long text: the walk backs up only to the last star, so this ends at once.
TEST(WildcardMatcherTest, ManyStarsOnALongTextEndQuickly) {
    const std::string pattern = "*a*a*a*a*a*a*a*a*a*a*b";
    const std::string text(20000, 'a');
    EXPECT_FALSE(matches(pattern, text));
    EXPECT_TRUE(matches(pattern, text + "b"));
    // Without the final-literal shortcut the last star has to back up over the whole text.
    EXPECT_FALSE(matches(pattern + "*", text));
    EXPECT_TRUE(matches(pattern + "*", text + "b"));
    EXPECT_FALSE(matches("*a?*a?*a?*x*", text));
    EXPECT_TRUE(matches("!*a*a*a*a*a*a*x", text));
}

// Every short pattern over a small alphabet against every short text, in both case modes, agrees
// with the plain recursion.
TEST(WildcardMatcherTest, AgreesWithThePlainRecursion) {
    const std::uint32_t seed = 20240611;
    std::mt19937 random(seed);
    const char patternUnits[] = {'a', 'b', 'A', '*', '?', '!'};
    const char textUnits[] = {'a', 'b', 'A', '!'};
    const WildcardMatcherPtr compiler(new WildcardMatcher(s("")));
    for (int round = 0; round < 3000; ++round) {
        std::string pattern, text;
        const int patternLength = static_cast<int>(random() % 7);
        const int textLength = static_cast<int>(random() % 8);
        for (int k = 0; k < patternLength; ++k) pattern += patternUnits[random() % 6];
        for (int k = 0; k < textLength; ++k) text += textUnits[random() % 4];
        const bool caseSensitive = random() % 2 == 0;
        const WildcardMatcherPtr m(new WildcardMatcher(s(pattern), caseSensitive));
        const WildcardMatcher::PartsPtr parts = compiler->compileParts(s(pattern));
        std::vector<std::u16string> list;
        for (std::int32_t i = 0; i < parts->length; ++i) list.emplace_back((*parts)[i]->units());
        const std::u16string units(s(text)->units());
        const bool expected = pattern.empty() ? false : referenceMatch(units, list, 0, 0, !caseSensitive);
        ASSERT_EQ(m->matches(s(text)), expected)
            << "seed " << seed << " round " << round << ": \"" << pattern << "\" on \"" << text << '"';
        ASSERT_EQ(m->matchParts(s(text), parts, 0, 0), referenceMatch(units, list, 0, 0, !caseSensitive));
        if (parts->length > 1) {
            ASSERT_EQ(m->matchParts(s(text), parts, 1, 1), referenceMatch(units, list, 1, 1, !caseSensitive))
                << "seed " << seed << " round " << round << ": \"" << pattern << "\" on \"" << text << '"';
        }
    }
}

TEST(WildcardMatcherTest, AgreesWithFnmatchOnStarsQuestionMarksAndLetters) {
    for (const WildcardRow& row : kWildcardRows) {
        ASSERT_EQ(std::strlen(row.caseSensitive), std::size(kWildcardTexts)) << row.pattern;
        ASSERT_EQ(std::strlen(row.caseBlind), std::size(kWildcardTexts)) << row.pattern;
        for (std::size_t i = 0; i < std::size(kWildcardTexts); ++i) {
            EXPECT_EQ(matches(row.pattern, kWildcardTexts[i]), row.caseSensitive[i] == '1')
                << '"' << row.pattern << "\" on \"" << kWildcardTexts[i] << "\", case-sensitive";
            EXPECT_EQ(matches(row.pattern, kWildcardTexts[i], false), row.caseBlind[i] == '1')
                << '"' << row.pattern << "\" on \"" << kWildcardTexts[i] << "\", case-blind";
        }
    }
}
