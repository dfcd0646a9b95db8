#include <gtest/gtest.h>

#include <string>

#include "engine/base/NameMatching.h"
#include "engine/base/RegexMatcher.h"
#include "engine/base/RegexPatternCheck.h"
#include "support/BoundedChild.h"

namespace {

using namespace com::kest::quor::base;
using velmo::test::peakResidentKilobytes;
using velmo::test::runBounded;

// TRE's compile flags (tre.h clashes with the <regex.h> GoogleTest includes).
constexpr std::uint32_t extended = 1;
constexpr std::uint32_t caseless = 2;
constexpr std::uint32_t noSub = 8;
constexpr std::uint32_t literal = 16;
// The flags of an unfolded pattern; a folded one goes without caseless.
constexpr std::uint32_t unfolded = extended | caseless | noSub;

std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string repeated(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

struct AcceptedCase {
    std::string pattern;
    std::uint32_t positions;  // TRE's automaton positions, counted by hand from its expansion rules
};

// TRE expands x{m,n} into m copies of x and n - m optional ones, x{m,} into m copies and a looping
// one; a bracket, '.', an escape and a letter are one position each, assertions and empty atoms none.
// The 510-position rows sit at the size where TRE's approximate matcher still returns (checked with
// a literal prefix: 'x' * 255 + "a{255}" and 'x' * 480 + "(ab|c){10}" return, one 'x' more hangs).
const AcceptedCase acceptedCases[] = {
    {"berlin", 6},
    {"^berlin$", 6},
    {"str.sse", 7},
    {"b[ae]rn", 4},
    {"colou?r", 6},
    {"(a|b)*c", 3},
    {"a{255}", 255},
    {"a{0,255}", 255},
    {"(ab|c){170}", 510},
    {"(a{1,20}){1,25}", 500},
    {"a{2,}", 3},
    {"a{2}{3}", 6},
    {"a*?b{1,2}?", 3},
    {"x{1}", 1},
    {"{2}", 0},
    {"()", 0},
    {"a|", 1},
    {"|a", 1},
    {"*a", 1},
    // A ')' outside a group is an ordinary character; "\)" is an escaped one.
    {"a)", 2},
    {"\\)", 1},
    // The escaped backslash inside a group is followed by the group's end.
    {"(\\\\)", 1},
    {"\\\\", 1},
    {"[]a]", 1},
    {"[^]a]", 1},
    {"[a-]", 1},
    {"[--/]", 1},
    {"[[:alpha:]_]", 1},
    {"\\w+\\s\\d", 3},
    {"\\bx\\>", 1},
    {"\\x41\\x{42}", 2},
    {repeated("a?", 200), 200},
    {"(a{64}){64}", 4096},
};

TEST(RegexPatternCheck, OrdinaryPatternsAndTheirPositions) {
    for (const AcceptedCase& c : acceptedCases) {
        const PatternCheck check = checkPattern(wide(c.pattern), unfolded);
        EXPECT_TRUE(check.accepted) << c.pattern;
        EXPECT_EQ(check.positions, c.positions) << c.pattern;
    }
}

// Each row is a pattern TRE 0.8.0 compiles to harm, or a form of TRE's own the check does not follow.
const std::string refusedCases[] = {
    // Nested bounded repetitions: 65025 positions and 4.9 GB in TRE; 3 GB; beyond every memory.
    "(a{1,255}){1,255}",
    "a{0,255}{0,255}",
    "((((a{1,50}){1,50}){1,50}){1,50})",
    // Within the position limit, but chains of optional pieces and long brackets grow with the square
    // of their size: 'a?' * 1000 takes TRE 211 MB and 1.7 s, a bracket of 2000 digits 254 MB.
    repeated("a?", 300),
    "[" + std::string(600, '1') + "]",
    std::string(4097, 'a'),
    // A ')' after an escaped backslash: TRE's parser allocates without end.
    "\\\\)",
    "x|\\\\)",
    "a\\\\)b",
    // Brackets and classes that do not end: TRE reads past the pattern.
    "[[:alpha:",
    "[[:alpha:x]",
    "[[:alpha",
    "[abc",
    "[^",
    "[",
    "[]",
    // Refused by TRE as well.
    "[[.a.]]",
    "[[=a=]]",
    "[a-c-e]",
    "[z-a]",
    "(",
    "(a",
    "a**",
    "a+*",
    "a{2}*",
    "a{256}",
    "a{3,2}",
    "\\",
    "a\\",
    // "\x{...}" beyond Unicode reaches TRE's internal codes; 200 digits smash TRE's stack.
    "\\x{110000}",
    "\\x{" + std::string(200, '0') + "41}",
    "\\x{41",
    "\\x",
    // Back references run TRE's backtracking matcher: this one takes 17 s for 18 characters.
    "(a|a)*(a|a)*(a|a)*\\1c",
    "(a)\\1",
    // TRE's own extensions: flags, literal runs, approximate settings and a missing minimum in a bound.
    "(?i)abc",
    "\\Qa*\\E",
    "a{~1}",
    "a{2 }",
    "a{,2}",
    // Nesting deeper than any sane pattern.
    std::string(65, '(') + "a" + std::string(65, ')'),
};

TEST(RegexPatternCheck, RefusesWhatTreMishandles) {
    for (const std::string& pattern : refusedCases) {
        EXPECT_FALSE(checkPattern(wide(pattern), unfolded).accepted) << pattern;
    }
    // 64 levels of groups are still fine.
    EXPECT_TRUE(checkPattern(wide(std::string(64, '(') + "a" + std::string(64, ')')), unfolded).accepted);
}

TEST(RegexPatternCheck, OnlyTheExtendedSyntaxWithoutSubMatches) {
    EXPECT_TRUE(checkPattern(L"a", extended | noSub).accepted);
    EXPECT_FALSE(checkPattern(L"a", caseless | noSub).accepted);
    EXPECT_FALSE(checkPattern(L"a", extended | caseless).accepted);
    EXPECT_FALSE(checkPattern(L"a", unfolded | literal).accepted);
}

// Case folding doubles a letter's entries: a bracket of 360 letters fits without it, not with it.
TEST(RegexPatternCheck, CaseFoldingCountsBothCases) {
    const std::wstring letters = L"[" + std::wstring(360, L'q') + L"]";
    EXPECT_TRUE(checkPattern(letters, extended | noSub).accepted);
    EXPECT_FALSE(checkPattern(letters, unfolded).accepted);
}

// Every input below once broke the process: TRE took gigabytes, read past the pattern or never
// returned. Each now fails at once, in a child that may not grow by more than 256 MB (where TRE
// would fail for want of memory: the child's resident size must not grow by even 32 MB).
struct MatcherReproducer {
    std::string pattern;
    std::string text;
};

const MatcherReproducer matcherReproducers[] = {
    {"(a{1,255}){1,255}", "aaa"},
    {"a{0,255}{0,255}", "aaa"},
    {"((((a{1,50}){1,50}){1,50}){1,50})", "aaa"},
    {"\\\\)", "\\)"},
    {"[[:alpha:", "a"},
    {std::string(511, 'a') + "<>", "a"},
    {std::string(401, 'a') + "<>", "a"},
    {"(a|a)*(a|a)*(a|a)*\\1c", std::string(22, 'a')},
    {"\\x{" + std::string(200, '0') + "41}", "A"},
    {"[" + std::string(2000, '1') + "]", "1"},
};

TEST(RegexPatternCheck, ReproducersFailQuicklyInBoundedMemory) {
    for (const MatcherReproducer& r : matcherReproducers) {
        EXPECT_EQ(runBounded(
                      [&r] {
                          const long before = peakResidentKilobytes();
                          RegexMatcher m;
                          const bool compiled = m.compile(r.pattern, 0);
                          return !compiled && m.match(r.text) == -1 && regexMatch(r.pattern, r.text, 0) == -1 &&
                                 peakResidentKilobytes() - before < 32 * 1024;
                      },
                      std::size_t{256} << 20, 20),
                  "passed")
            << r.pattern.substr(0, 40);
    }
}

// The wide copy of a pattern lives in a buffer that only grows: an earlier, longer pattern leaves
// a ']' just past the terminator of "[[:alpha:", where TRE's class parser used to look.
TEST(RegexPatternCheck, CutClassDoesNotReadTheLastPatternsTail) {
    EXPECT_EQ(runBounded([] {
                  RegexMatcher m;
                  if (!m.compile("0123456789]abc", 0)) return false;
                  return !m.compile("[[:alpha:", 0) && m.match("a") == -1;
              }),
              "passed");
}

TEST(RegexPatternCheck, ApproximateMatchingStopsBelowTresLimit) {
    EXPECT_EQ(runBounded([] {
                  RegexMatcher m;
                  // 400 positions: one substitution (or deletion) away from the text.
                  if (!m.compile(std::string(400, 'a') + "<>", 0)) return false;
                  if (m.match(std::string(399, 'a') + "b") != 1) return false;
                  // 600 positions match exactly, but not approximately.
                  const std::string long_(600, 'a');
                  if (!m.compile(long_, 0) || m.match(long_) != 0) return false;
                  m.forceApproximate(1, 1, 1);
                  if (m.match(long_) != -1) return false;
                  // Similarity of texts too long to compare approximately: no match either way.
                  return similarityPercent(long_, long_, false, 0) == 0 &&
                         similarityPercent(std::string(400, 'a'), std::string(400, 'a'), false, 0) == 100;
              }),
              "passed");
}

// Patterns near the budget still compile and match, within the same bounds.
TEST(RegexPatternCheck, LargeOrdinaryPatternsStillWork) {
    EXPECT_EQ(runBounded([] {
                  RegexMatcher m;
                  return m.compile("^" + repeated("a?", 200) + "$", 0) && m.match(std::string(200, 'a')) == 0 &&
                         m.match(std::string(201, 'a')) == -1 && m.compile("^a{0,255}$", 0) &&
                         m.match(std::string(255, 'a')) == 0 && m.match(std::string(256, 'a')) == -1 &&
                         m.compile("^(ab|c){100}$<>", 0) && m.match(repeated("ab", 99) + "c") == 0 &&
                         m.match(repeated("ab", 99) + "x") == 1;
              }),
              "passed");
}

}  // namespace
