#include <gtest/gtest.h>

#include <utility>

#include "engine/base/NamedPools.h"
#include "engine/geo/NameRestriction.h"

namespace {

using namespace com::kest::quor::geo;

TEST(NamePattern, MatchesFoldedNames) {
    const NamePattern p("^berl", true, 1);
    ASSERT_TRUE(p.compiled);
    EXPECT_EQ(p.text, "^berl");
    EXPECT_EQ(p.compileFlags, 1u);
    EXPECT_TRUE(p.matcher->ownFolding());
    EXPECT_EQ(p.matcher->variant(), 0xFFFFFFFFu);
    EXPECT_EQ(p.matcher->match("Berlin Mitte"), 0);
    EXPECT_EQ(p.matcher->match("Bremen"), -1);
    EXPECT_EQ(p.matcher->match("Mitte Berlin"), -1);
}

TEST(NamePattern, ApproximateBlockAllowsOneEdit) {
    const NamePattern p("^berlin<p1~1>", true, 1);
    ASSERT_TRUE(p.compiled);
    EXPECT_EQ(p.matcher->match("B\xC3\xA4rlin"), 1);  // folds to "barlin"
    EXPECT_EQ(p.matcher->match("Berlin"), 0);
    EXPECT_EQ(p.matcher->match("Bxrlxn"), -1);
}

TEST(NamePattern, CopiesShareOneMatcher) {
    const NamePattern p("^haupt", true, 1);
    {
        const NamePattern copy(p);
        EXPECT_EQ(copy.matcher, p.matcher);
        EXPECT_EQ(p.matcher.use_count(), 2);
        const NameRestriction r(com::kest::quor::base::internNameType("Strassenname"), p);
        EXPECT_EQ(r.pattern.matcher, p.matcher);
        EXPECT_EQ(p.matcher.use_count(), 3);
        EXPECT_STREQ(r.nameType, "Strassenname");
    }
    EXPECT_EQ(p.matcher.use_count(), 1);
    const NameRestriction untyped(nullptr, p);
    EXPECT_EQ(untyped.nameType, nullptr);
}

TEST(NamePattern, RejectedPatternMatchesNothing) {
    // Folding drops the parenthesis of the first, so only the unfolded one is rejected.
    for (const auto& [pattern, folding] : {std::pair{"(abc", false}, std::pair{"[abc", true}}) {
        const NamePattern p(pattern, folding, 1);
        EXPECT_FALSE(p.compiled) << pattern;
        EXPECT_EQ(p.matcher->match("abc"), -1) << pattern;
    }
}

}  // namespace
