#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "base/MemoryFigures.h"
#include "engine/access/UnicodeFolding.h"
#include "engine/base/NameMatching.h"
#include "engine/names/FoldHelpers.h"

namespace {

using namespace com::kest::quor::access;
using com::kest::quor::base::compareFolded;

int sign(int v) { return (v > 0) - (v < 0); }

bool less(std::string_view a, std::string_view b) {
    return utf8Less(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

TEST(Utf8Less, CodePointOrderWithoutFolding) {
    struct Case {
        const char* a;
        const char* b;
        bool expected;
    };
    const Case cases[] = {
        {"", "a", true}, {"a", "", false}, {"", "", false},  {"a", "ab", true},  {"ab", "a", false},
        {"a", "a", false}, {"Z", "a", true}, {"z", "ä", true}, {"ä", "ā", true}, {"ā", "ä", false},
        {"\xC3", "\xC3\xA4", true},  // a cut lead byte reads as U+00C3, below U+00E4
    };
    for (const Case& c : cases) EXPECT_EQ(less(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(CodePointOrder, TextsAndPrefixes) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
        bool prefixLess;
    };
    const Case cases[] = {
        {"ab", "abc", true, false},  {"abc", "ab", false, false}, {"abd", "abe", true, true},
        {"abe", "abd", false, false}, {"abc", "abc", false, false}, {"", "a", true, false},
        {"a", "", false, false},      {"", "", false, false},       {"Zoo", "apfel", true, true},
        {"über", "uber", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codePointLess(c.a, c.b), c.less) << c.a << " / " << c.b;
        EXPECT_EQ(codePointPrefixLess(c.a, c.b), c.prefixLess) << c.a << " / " << c.b;
        EXPECT_EQ(codePointLess(c.a, c.b), less(c.a, c.b)) << c.a << " / " << c.b;
    }
}

TEST(CodePointOrder, StopsAtTheTerminatingZero) {
    // The lead byte announces two more bytes; the zero after it is not one of them.
    const char a[] = {'\xE2', '\0', 'x', '\0'};
    EXPECT_TRUE(codePointLess(a, "\xE2\x82\xAC"));
    EXPECT_FALSE(codePointLess("\xE2\x82\xAC", a));
}

struct CompareCase {
    const char* a;
    const char* b;
    int plain;        // sign without prefix, plain folding
    int plainPrefix;  // sign with prefix
    int ascii;
    int asciiPrefix;
};

// Signs worked out by hand from the folded bytes.
const CompareCase compareCases[] = {
    {"", "", 0, 0, 0, 0},
    {"", "a", -1, -1, -1, -1},
    {"a", "", 1, 1, 1, 1},
    {"ab", "abc", -1, 0, -1, 0},
    {"abc", "ab", 1, 0, 1, 0},
    {"abd", "abe", -1, -1, -1, -1},
    {"Straße", "STRASSE", 0, 0, 0, 0},
    {"Müller", "muller", 0, 0, 0, 0},
    {"Saint-Étienne", "saint etienne", 0, 0, 0, 0},
    {"北京", "", 0, 0, 0, 0},
    {"北京", "-", 0, 0, 0, 0},
    {"北京", "a", -1, -1, -1, -1},
    {"a", "- .", 1, 1, 1, 1},
    {"ø", "o", 1, 1, 0, 0},
    {"ø", "p", 1, 1, -1, -1},
    {"\u1E9E", "ss", 1, 1, 0, 0},
    {"ß", "ss", 0, 0, 0, 0},
    {"Œuvre", "oeuvre", 1, 1, 0, 0},
    {"Œu", "oeuvre", 1, 1, -1, 0},
};

TEST(CompareFolded, EdgeCasesInBothFoldings) {
    for (const CompareCase& c : compareCases) {
        EXPECT_EQ(sign(compareFolded(foldCodePoint, c.a, c.b, false)), c.plain) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compareFolded(foldCodePoint, c.a, c.b, true)), c.plainPrefix) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compareFolded(foldCodePointAscii, c.a, c.b, false)), c.ascii) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compareFolded(foldCodePointAscii, c.a, c.b, true)), c.asciiPrefix) << c.a << " / " << c.b;
    }
}

TEST(CompareFolded, NameOrderPredicates) {
    using namespace com::kest::quor::base;
    EXPECT_TRUE(nameLess("ab", "abc"));
    EXPECT_FALSE(nameLess("abc", "ab"));
    EXPECT_FALSE(namePrefixLess("ab", "abc"));
    EXPECT_FALSE(namePrefixLess("abc", "ab"));
    EXPECT_TRUE(namePrefixLess("", "a"));
    EXPECT_TRUE(namePrefixLess("abd", "abe"));
    EXPECT_FALSE(nameLess("Ø", "p"));
    EXPECT_TRUE(nameLessAscii("Ø", "p"));
    EXPECT_TRUE(nameLessAscii("Œ", "oeuvre"));
    EXPECT_FALSE(namePrefixLessAscii("Œ", "oeuvre"));
    EXPECT_TRUE(namePrefixLessAscii("", "Œ"));
}

// Reference: fold both texts whole, then compare the folded bytes under the empty and prefix rules.
int referenceCompare(bool asciiFolding, const std::string& a, const std::string& b, bool prefix) {
    const std::string fa = names_test::foldWith(asciiFolding, a);
    const std::string fb = names_test::foldWith(asciiFolding, b);
    if (fa.empty()) return fb.empty() ? 0 : -1;
    if (fb.empty()) return 1;
    const std::size_t n = std::min(fa.size(), fb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(fa[i]);
        const auto y = static_cast<unsigned char>(fb[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (prefix) return 0;
    return sign(static_cast<int>(fa.size()) - static_cast<int>(fb.size()));
}

TEST(CompareFolded, AgreesWithFoldingWholeTextsOnRandomNames) {
    const char* pieces[] = {"a", "A", "b", "s", "ss", "ß", "\u1E9E", "ø", "o", "e", "Œ", "-", " ", "北",
                            "\u01C4", "\xB5", "\xC3", "\xF8", "é", "&", "3", "Ⅻ", "ǅ", "ff", "ﬀ"};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 6);
    auto randomName = [&] {
        std::string s;
        for (int i = count(random); i > 0; --i) s += pieces[piece(random)];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string a = randomName();
        const std::string b = randomName();
        for (bool asciiFolding : {false, true}) {
            const CodePointFolding folding = asciiFolding ? foldCodePointAscii : foldCodePoint;
            for (bool prefix : {false, true}) {
                ASSERT_EQ(sign(compareFolded(folding, a, b, prefix)), referenceCompare(asciiFolding, a, b, prefix))
                    << a << " / " << b << " ascii " << asciiFolding << " prefix " << prefix;
            }
        }
    }
}

TEST(CompareFolded, FoldingAndComparingAllocateNothing) {
#if defined(VELMO_SANITIZE)
    GTEST_SKIP() << "pool figures are not kept in the sanitizer build";
#else
    const char text[] = "Saint-Étienne, Ærø, Łódź, 北京市 and Straße";
    unsigned char buffer[3 * sizeof text];
    std::uint32_t length = 0;
    int total = 0;
    const std::int64_t before = com::kest::base::freeMemory();
    for (int i = 0; i < 1000; ++i) {
        foldUtf8Range(text, sizeof text - 1, buffer, length);
        foldUtf8RangeAscii(text, sizeof text - 1, buffer, length);
        total += compareFolded(foldCodePoint, text, "saint", i % 2 == 0);
        total += compareFolded(foldCodePointAscii, "aero", text, false);
    }
    const std::int64_t after = com::kest::base::freeMemory();
    EXPECT_EQ(after, before);
    EXPECT_GT(length, 0u);
    EXPECT_NE(total, 0);
#endif
}

}  // namespace
