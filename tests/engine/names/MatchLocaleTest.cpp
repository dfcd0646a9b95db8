#include <gtest/gtest.h>

#include <clocale>

#include "engine/base/RegexMatcher.h"

namespace {

using com::kest::quor::base::regexMatch;

struct LocaleCase {
    const char* pattern;
    const char* text;
    int expected;
};

// Byte-wise results: a character-wise matcher would give 1 for the first row, 0 for the second, and
// under a Turkish locale would not fold I to i.
const LocaleCase localeCases[] = {
    {"müller<~2>", "muller", 2},
    {"Ä", "ä", -1},
    {"BERLIN", "berlin", 0},
    {"istanbul", "ISTANBUL", 0},
    {"[[:alpha:]]+x", "äx", -1},
    {"[a-z]x", "\xC3\xA4x", -1},
};

void expectByteWise(const char* locale) {
    for (const LocaleCase& c : localeCases) {
        EXPECT_EQ(regexMatch(c.pattern, c.text, 0), c.expected) << c.pattern << " under " << locale;
    }
}

// Each test runs in its own process, so the locale can be changed here.
TEST(MatchLocale, SameResultsUnderEveryProcessLocale) {
    expectByteWise("C");
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    expectByteWise("C.UTF-8");
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr) << "scripts/setup-deps.sh makes this locale";
    expectByteWise("tr_TR.UTF-8");
    // The caller's locale is back after each match.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "tr_TR.UTF-8");
}

}  // namespace
