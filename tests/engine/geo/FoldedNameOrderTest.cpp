// The folded and code-point orders of the structured entry's lists and the text-list test.
#include "engine/geo/FoldedNameOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/access/HouseNumberRange.h"

namespace {

namespace geo = com::kest::quor::geo;
using com::kest::base::KString;
using com::kest::base::KVector;

struct Named {
    KString name;
};

int sign(bool less, bool greater) { return less ? -1 : (greater ? 1 : 0); }

TEST(FoldedNameOrder, FoldLessAndEqualityInBothModes) {
    struct Case {
        const char* a;
        const char* b;
        int plain;   // sign of the plain comparison
        int prefix;  // sign in prefix mode
    };
    // By the comparison's rules: folded bytes compared in turn; an empty side sorts first even in
    // prefix mode; in prefix mode an exhausted side is equivalent.
    const std::vector<Case> cases = {
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"a", "", 1, 1},
        {"Stra\xC3\x9F" "e", "strasse", 0, 0},  // ß folds to ss
        {"M\xC3\xBCller", "MULLER", 0, 0},       // case and accents
        {"ab", "abc", -1, 0},
        {"abc", "ab", 1, 0},
        {"abd", "abe", -1, -1},
        {"a\xCC\x81" "b", "ab", 0, 0},           // the combining accent folds to nothing
        {"\xCC\x81", "", 0, 0},                  // only code points that fold to nothing: empty
        {"\xCC\x81", "a", -1, -1},
        {"haup", "Hauptstra\xC3\x9F" "e", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        for (const bool prefix : {false, true}) {
            const geo::NameFoldLess less{prefix};
            const int expected = prefix ? c.prefix : c.plain;
            const std::string_view a(c.a);
            const std::string_view b(c.b);
            EXPECT_EQ(sign(less(a, b), less(b, a)), expected) << prefix;
            EXPECT_EQ(geo::namesEqualFolded(a, b, prefix), expected == 0) << prefix;
            // Records, pointers to records and mixed forms compare as their names.
            const Named ra{KString(c.a)};
            const auto rb = std::make_shared<Named>(Named{KString(c.b)});
            EXPECT_EQ(sign(less(ra, rb), less(rb, ra)), expected) << prefix;
            EXPECT_EQ(sign(less(ra, b), less(b, ra)), expected) << prefix;
        }
    }
}

TEST(FoldedNameOrder, PrefixLessByMode) {
    struct Case {
        const char* a;
        const char* b;
        bool plain;   // mode 0
        bool prefix;  // any other mode
    };
    const std::vector<Case> cases = {
        {"ab", "abc", true, false}, {"abc", "ab", false, false}, {"abd", "abe", true, true},
        {"abe", "abd", false, false}, {"ab", "ab", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(geo::NamePrefixLess{0}(c.a, c.b), c.plain);
        EXPECT_EQ(geo::NamePrefixLess{1}(c.a, c.b), c.prefix);
        EXPECT_EQ(geo::NamePrefixLess{7}(Named{KString(c.a)}, KString(c.b)), c.prefix);
    }
}

TEST(FoldedNameOrder, ContainsTextComparesWholeTexts) {
    const KVector<KString> none;
    const KVector<KString> list = {KString("12a"), KString("14")};
    EXPECT_FALSE(com::kest::quor::access::containsText(none, ""));
    EXPECT_FALSE(com::kest::quor::access::containsText(list, "12"));
    EXPECT_FALSE(com::kest::quor::access::containsText(list, "12a "));
    EXPECT_TRUE(com::kest::quor::access::containsText(list, "12a"));
    EXPECT_TRUE(com::kest::quor::access::containsText(list, "14"));
}

}  // namespace
