#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/FeatureBuilder.h"
#include "support/Failures.h"
#include "support/SdfValues.h"
#include "support/ViewFixtures.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/layout/street/style/MatcherPattern.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::layout::street::style::MatcherPattern;
using com::kest::map::tarnel::layout::street::style::MatcherPatternPtr;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using velmo::test::FeatureBuilder;
using velmo::test::parsedText;
using velmo::test::viewAtPpu;

namespace {

MatcherPatternPtr patternOf(const std::string& sdf) { return MatcherPatternPtr(new MatcherPattern(parsedText(sdf))); }

std::vector<std::string> names(const tolv::base::java::util::EnumerationPtr& e) {
    std::vector<std::string> out;
    while (e->hasMoreElements()) out.push_back(lang::StringPtr(e->nextElement())->toUTF8());
    return out;
}

}  // namespace

TEST(MatcherPatternTest, DefaultsMatchEveryFeature) {
    const MatcherPatternPtr p(new MatcherPattern());
    EXPECT_TRUE(p->pattern.isNull());
    EXPECT_EQ(p->themeVariation, -1);
    EXPECT_EQ(p->themeVariationCount, 1);
    EXPECT_EQ(p->idClassRemainder, 0);
    EXPECT_EQ(p->idClassModulus, 0);
    EXPECT_TRUE(p->getPpuInterval().isNull());
    EXPECT_TRUE(p->bbSize.isNull());
    EXPECT_TRUE(p->drawbbSize.isNull());
    EXPECT_TRUE(p->level.isNull());
    EXPECT_FALSE(p->getPropertyKeys()->hasMoreElements());
    EXPECT_TRUE(p->matches(FeatureBuilder::point(0, 0).build(), viewAtPpu(1)));
    // The selection keys only: style keys and an empty pattern are no tests.
    EXPECT_TRUE(patternOf("fillColor = \"#ff0000\" pattern = \"\"")->matches(FeatureBuilder::point(0, 0).build(),
                                                                        viewAtPpu(1)));
    EXPECT_TRUE(patternOf("pattern = \"\"")->pattern.isNull());
}

// Each key against features and views on both sides of its bounds (bounds included). The line
// runs 0 .. 10 by 0 .. 4: its larger side is 10 map units, 20 pixels at ppu 2.
TEST(MatcherPatternTest, EachTestOnBothSidesOfItsBounds) {
    struct Case {
        const char* sdf;
        std::int64_t id;
        std::int32_t level;
        std::int32_t variation;  // -1: no ".variation"
        const char* type;
        double ppu;
        bool matches;
    };
    const Case cases[] = {
        {"ppu = \"1 4\"", 1, 0, -1, "road", 1, true},
        {"ppu = \"1 4\"", 1, 0, -1, "road", 4, true},
        {"ppu = \"1 4\"", 1, 0, -1, "road", 0.999, false},
        {"ppu = \"1 4\"", 1, 0, -1, "road", 4.001, false},
        {"level = \"-1 2\"", 1, -1, -1, "road", 1, true},
        {"level = \"-1 2\"", 1, 2, -1, "road", 1, true},
        {"level = \"-1 2\"", 1, 3, -1, "road", 1, false},
        {"level = \"-1 2\"", 1, -2, -1, "road", 1, false},
        {"bbSize = \"10 20\"", 1, 0, -1, "road", 1, true},
        {"bbSize = \"10.5 20\"", 1, 0, -1, "road", 1, false},
        {"bbSize = \"2 9.5\"", 1, 0, -1, "road", 1, false},
        // drawbbSize "10 *": at least 10 pixels on the longer side.
        {"drawbbSize = \"10 *\"", 1, 0, -1, "road", 1, true},
        {"drawbbSize = \"10 *\"", 1, 0, -1, "road", 0.99, false},
        {"drawbbSize = \"20 *\"", 1, 0, -1, "road", 2, true},
        {"drawbbSize = \"5 19\"", 1, 0, -1, "road", 2, false},
        // idClass 2/3: id mod 3 = 1.
        {"idClass = \"2/3\"", 1, 0, -1, "road", 1, true},
        {"idClass = \"2/3\"", 4, 0, -1, "road", 1, true},
        {"idClass = \"2/3\"", 3, 0, -1, "road", 1, false},
        {"idClass = \"2/3\"", 5, 0, -1, "road", 1, false},
        // A remainder keeps the dividend's sign: -2 mod 3 is -2, which no c - 1 of 2/3 equals.
        {"idClass = \"2/3\"", -2, 0, -1, "road", 1, false},
        {"idClass = \"-1/3\"", -2, 0, -1, "road", 1, true},
        {"themeVariation = \"0\"", 1, 0, 0, "road", 1, true},
        {"themeVariation = \"0\"", 1, 0, 4, "road", 1, true},  // count 1: every number
        {"themeVariation = \"0\"", 1, 0, -1, "road", 1, false},
        {"pattern = \"type=road\"", 1, 0, -1, "road", 1, true},
        {"pattern = \"type=road\"", 1, 0, -1, "Road", 1, false},
        {"pattern = \"type=road\" caseSensitive = \"false\"", 1, 0, -1, "ROAD", 1, true},
        {"pattern = \"type=r* name=A*\"", 1, 0, -1, "road", 1, true},
        {"pattern = \"type=r* name=B*\"", 1, 0, -1, "road", 1, false},
        {"ppu = \"1 4\" pattern = \"type=rail\"", 1, 0, -1, "road", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sdf << " id " << c.id << " level " << c.level << " ppu " << c.ppu);
        FeatureBuilder b = FeatureBuilder::line({{0, 0}, {10, 4}}).id(c.id).type(c.type).property("name", "A1");
        b.level(c.level);
        if (c.variation >= 0) b.property(".variation", c.variation);
        EXPECT_EQ(patternOf(c.sdf)->matches(b.build(), viewAtPpu(c.ppu)), c.matches);
    }
}

// With the count its matcher sets (largest theme variation + 1): a collection with variation 3
// and a count of 2 matches theme variation 1, not 0.
TEST(MatcherPatternTest, ThemeVariationModuloTheCount) {
    const MatcherPatternPtr zero = patternOf("themeVariation = \"0\"");
    const MatcherPatternPtr one = patternOf("themeVariation = \"1\"");
    zero->themeVariationCount = 2;
    one->themeVariationCount = 2;
    const FeaturePtr three = FeatureBuilder::point(0, 0).property(".variation", 3).build();
    const FeaturePtr four = FeatureBuilder::point(0, 0).property(".variation", 4).build();
    EXPECT_FALSE(zero->matches(three, viewAtPpu(1)));
    EXPECT_TRUE(one->matches(three, viewAtPpu(1)));
    EXPECT_TRUE(zero->matches(four, viewAtPpu(1)));
    EXPECT_FALSE(one->matches(four, viewAtPpu(1)));
    // A ".variation" that is no Integer is no variation number.
    EXPECT_FALSE(one->matches(FeatureBuilder::point(0, 0).property(".variation", "3").build(), viewAtPpu(1)));
}

// The largest configured ints: c - 1 and the count are formed in 64 bits.
TEST(MatcherPatternTest, ExtremeIdClassAndThemeVariation) {
    const MatcherPatternPtr low = patternOf("idClass = \"-2147483648/2147483647\"");
    EXPECT_EQ(low->idClassRemainder, -2147483649LL);
    EXPECT_EQ(low->idClassModulus, 2147483647);
    // No remainder reaches it; wrapped to 32 bits it would have become 2147483647.
    EXPECT_FALSE(low->matches(FeatureBuilder::point(0, 0).id(-2147483649LL).build(), viewAtPpu(1)));
    // Negative ids keep their sign: -13 mod 7 is -6, the c - 1 of -5/7.
    const MatcherPatternPtr negative = patternOf("idClass = \"-5/7\"");
    EXPECT_TRUE(negative->matches(FeatureBuilder::point(0, 0).id(-13).build(), viewAtPpu(1)));
    EXPECT_FALSE(negative->matches(FeatureBuilder::point(0, 0).id(13).build(), viewAtPpu(1)));

    const MatcherPatternPtr top = patternOf("themeVariation = \"2147483647\"");
    top->themeVariationCount = 2147483648LL;
    EXPECT_TRUE(top->matches(FeatureBuilder::point(0, 0).property(".variation", 2147483647).build(), viewAtPpu(1)));
    EXPECT_FALSE(top->matches(FeatureBuilder::point(0, 0).property(".variation", 0).build(), viewAtPpu(1)));
    // A modulus of 0 or below is no id-class test.
    EXPECT_TRUE(patternOf("idClass = \"1/0\"")->matches(FeatureBuilder::point(0, 0).id(5).build(), viewAtPpu(1)));
    EXPECT_TRUE(patternOf("idClass = \"1/-3\"")->matches(FeatureBuilder::point(0, 0).id(5).build(), viewAtPpu(1)));
}

TEST(MatcherPatternTest, UnreadableSelectionKeysFailInit) {
    struct Case {
        const char* sdf;
        const char* failure;
    };
    const Case cases[] = {
        {"ppu = \"abc\"", "Could not parse interval >abc<"},
        {"level = \"1\"", "Could not parse interval >1<"},
        {"idClass = \"2/\"", ""},
        {"idClass = \"/3\"", ""},
        {"idClass = \"2\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdf);
        const std::string failure =
            velmo::test::failureOf<lang::ExceptionPtr>([&] { patternOf(c.sdf); });
        EXPECT_NE(failure, "<no exception>");
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
}

TEST(MatcherPatternTest, PropertyKeysOfThePattern) {
    EXPECT_EQ(names(patternOf("pattern = \"type=road name=A* ref=*\"")->getPropertyKeys()),
              (std::vector<std::string>{"name", "ref"}));
}

// A copy shares the intervals and the pattern but has a scratch box of its own.
TEST(MatcherPatternTest, CopySharesIntervalsAndPattern) {
    const MatcherPatternPtr p = patternOf("ppu = \"1 2\" bbSize = \"0 5\" drawbbSize = \"0 9\" level = \"0 1\" "
                                          "pattern = \"type=a\" themeVariation = \"2\" idClass = \"1/4\"");
    p->themeVariationCount = 3;
    const MatcherPatternPtr c{lang::ObjectPtr(p->newCopy())};
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c->ppu.get(), p->ppu.get());
    EXPECT_EQ(c->bbSize.get(), p->bbSize.get());
    EXPECT_EQ(c->drawbbSize.get(), p->drawbbSize.get());
    EXPECT_EQ(c->level.get(), p->level.get());
    EXPECT_EQ(c->pattern.get(), p->pattern.get());
    EXPECT_EQ(c->themeVariation, 2);
    EXPECT_EQ(c->themeVariationCount, 3);
    EXPECT_EQ(c->idClassRemainder, 0);
    EXPECT_EQ(c->idClassModulus, 4);
}
