// The symbol, line and area matchers over their real templates: the records they fill and the
// has-flags the layers use to skip paint passes.
#include <gtest/gtest.h>

#include <string>

#include "support/CapturingLogWriter.h"
#include "support/FeatureBuilder.h"
#include "support/SdfValues.h"
#include "support/StyleViews.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/style/AreaStyle.h"
#include "toolkit/layout/street/style/AreaStyleMatcher.h"
#include "toolkit/layout/street/style/AreaStyleTemplate.h"
#include "toolkit/layout/street/style/LineStyle.h"
#include "toolkit/layout/street/style/LineStyleMatcher.h"
#include "toolkit/layout/street/style/LineStyleTemplate.h"
#include "toolkit/layout/street/style/SymbolStyle.h"
#include "toolkit/layout/street/style/SymbolStyleMatcher.h"
#include "toolkit/layout/street/width/WidthFunctionConstant.h"

namespace lang = tolv::base::java::lang;
namespace style = com::kest::map::tarnel::layout::street::style;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::render::RenderColorPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::CapturingLogWriter;
using velmo::test::FeatureBuilder;
using velmo::test::parsedText;
using velmo::test::style::colour;
using velmo::test::style::kV1;
using velmo::test::style::view;

namespace {

template <class M>
lang::TypedPtr<M, style::StyleMatcherPtr> matcherOf(const std::string& sdf) {
    const lang::TypedPtr<M, style::StyleMatcherPtr> m(new M());
    m->init(parsedText(sdf), StreamLocatorPtr());
    return m;
}

// "fill border center arrow" of the line flags that are set.
std::string flags(const style::LineStyleMatcherPtr& m) {
    std::string out;
    if (m->hasFill()) out += "f";
    if (m->hasBorder()) out += "b";
    if (m->hasCenter()) out += "c";
    if (m->hasArrow()) out += "a";
    return out;
}

std::string flags(const style::AreaStyleMatcherPtr& m) {
    std::string out;
    if (m->hasFill()) out += "f";
    if (m->hasBorder()) out += "b";
    if (m->hasShadow()) out += "s";
    return out;
}

std::int32_t warnings(const velmo::test::CapturingLogWriterPtr& log) {
    std::int32_t n = 0;
    for (const auto& e : log->entries()) n += e.message == "Could not create style" && !e.throwable.isNull() ? 1 : 0;
    return n;
}

}  // namespace

// Variations 1 and 3 of four match: node 3's fill colour wins over node 1's, node 1's dash
// distance stays; other features keep the default's red.
TEST(KindStyleMatcherTest, LineRecordsFromTheMergedTemplate) {
    const auto m = matcherOf<style::LineStyleMatcher>(
        "fillColor = \"red\" variations = [ { pattern = \"type=a\" fillColor = \"white\" } "
        "{ pattern = \"type=road\" fillColor = \"green\" dashDistance = \"3\" } { pattern = \"type=c\" } "
        "{ level = \"1 2\" fillColor = \"blue\" } ]");
    const style::LineStylePtr record(new style::LineStyle());
    m->fillStyle(FeatureBuilder::line({{0, 0}, {1, 0}}).type("road").level(1).build(), view(kV1), record);
    EXPECT_EQ(record->fillColor.get(), colour('b'));
    EXPECT_EQ(record->dashDistance, 3);
    EXPECT_EQ(m->variations->styleCache->get(13).get(),
              m->getStyle(FeatureBuilder::line({{0, 0}, {1, 0}}).type("road").level(2).build(), view(kV1)).get());
    m->fillStyle(FeatureBuilder::line({{0, 0}, {1, 0}}).type("rail").build(), view(kV1), record);
    EXPECT_EQ(record->fillColor.get(), colour('r'));
    EXPECT_EQ(record->dashDistance, 0);
    m->fillStyle(FeatureBuilder::line({{0, 0}, {1, 0}}).type("a").build(), view(kV1), record);
    EXPECT_EQ(record->fillColor.get(), colour('w'));
}

// An unparsable colour: one warning when the variation is made; its features draw as the default.
TEST(KindStyleMatcherTest, AVariationWithABadColourDrawsWithTheDefault) {
    const auto log = CapturingLogWriter::install();
    const auto m = matcherOf<style::LineStyleMatcher>(
        "fillColor = \"red\" variations = [ { pattern = \"type=a\" fillColor = \"1,x,3\" } ]");
    // The node's own error line comes first.
    EXPECT_EQ(warnings(log), 1);
    const style::LineStylePtr record(new style::LineStyle());
    for (int i = 0; i < 2; ++i) {
        m->fillStyle(FeatureBuilder::line({{0, 0}, {1, 0}}).type("a").build(), view(kV1), record);
        EXPECT_EQ(record->fillColor.get(), colour('r'));
    }
    EXPECT_EQ(warnings(log), 1);
}

TEST(KindStyleMatcherTest, LineFlags) {
    struct Case {
        const char* sdf;
        const char* flags;
    };
    const Case cases[] = {
        {"", ""},
        {"fillColor = \"red\"", "f"},
        {"borderColor = \"red\"", "b"},
        {"centerColor = \"red\"", "c"},
        // The alternate colour becomes the centre colour.
        {"alternateColor = \"red\"", "c"},
        {"arrowColor = \"red\"", "a"},
        {"fillColor = \"red\" variations = [ { pattern = \"type=a\" borderColor = \"blue\" } "
         "{ pattern = \"type=b\" arrowColor = \"blue\" } ]",
         "fba"},
        {"variations = [ { fillColor = \"1,x,3\" borderColor = \"red\" } ]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdf);
        EXPECT_EQ(flags(matcherOf<style::LineStyleMatcher>(c.sdf)), c.flags);
    }
}

TEST(KindStyleMatcherTest, AreaFlags) {
    struct Case {
        const char* sdf;
        const char* flags;
    };
    const Case cases[] = {
        {"", ""},
        {"fillColor = \"red\"", "f"},
        {"borderColor = \"red\"", "b"},
        {"shadowColor = \"red\"", "s"},
        {"fillColor = \"red\" variations = [ { pattern = \"type=a\" shadowColor = \"blue\" } ]", "fs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdf);
        EXPECT_EQ(flags(matcherOf<style::AreaStyleMatcher>(c.sdf)), c.flags);
    }
}

// A flag is set as soon as any template has the colour, also one made later for a combination
// or set in code, and is never cleared.
TEST(KindStyleMatcherTest, FlagsAreOnlyEverSet) {
    const auto line = matcherOf<style::LineStyleMatcher>("variations = [ { pattern = \"type=a\" } ]");
    EXPECT_EQ(flags(line), "");
    const style::LineStyleTemplatePtr coded(new style::LineStyleTemplate());
    coded->centerColor = RenderColor::RED();
    coded->arrowColor = RenderColor::RED();
    line->setDefaultStyle(coded);
    EXPECT_EQ(flags(line), "ca");
    line->setDefaultStyle(style::LineStyleTemplatePtr(new style::LineStyleTemplate()));
    EXPECT_EQ(flags(line), "ca");
    line->createStyle(parsedText("borderColor = \"red\""), StreamLocatorPtr());
    EXPECT_EQ(flags(line), "bca");
    // Another kind, or none, notes nothing.
    line->noteTemplate(style::StyleTemplatePtr());
    const style::AreaStyleTemplatePtr area(new style::AreaStyleTemplate());
    area->fillColor = RenderColor::RED();
    line->noteTemplate(area);
    EXPECT_EQ(flags(line), "bca");

    const auto areas = matcherOf<style::AreaStyleMatcher>("");
    areas->setDefaultStyle(area);
    EXPECT_EQ(flags(areas), "f");
    const auto copy = style::AreaStyleMatcherPtr(lang::ObjectPtr(areas->newCopy()));
    EXPECT_EQ(flags(copy), "f");
}

// The symbol matcher's default is the "symbol" sub-node; without it features that match no
// variation leave the record as it was.
TEST(KindStyleMatcherTest, SymbolMatcherWithAndWithoutSymbolNode) {
    // View V1: S = 2, so a constant size of 3 is 6 pixels.
    const auto with = matcherOf<style::SymbolStyleMatcher>(
        "symbol = { size = \"3\" } variations = [ { pattern = \"type=big\" size = \"10\" } ]");
    ASSERT_FALSE(with->defaultStyle.isNull());
    const style::SymbolStylePtr record(new style::SymbolStyle());
    with->fillStyle(FeatureBuilder::point(0, 0).type("poi").build(), view(kV1), record);
    EXPECT_EQ(record->size, 6);
    with->fillStyle(FeatureBuilder::point(0, 0).type("big").build(), view(kV1), record);
    EXPECT_EQ(record->size, 20);

    const auto without =
        matcherOf<style::SymbolStyleMatcher>("size = \"3\" variations = [ { pattern = \"type=big\" size = \"10\" } ]");
    EXPECT_TRUE(without->defaultStyle.isNull());
    EXPECT_TRUE(without->baseNode.isNull());
    record->size = 77;
    without->fillStyle(FeatureBuilder::point(0, 0).type("poi").build(), view(kV1), record);
    EXPECT_EQ(record->size, 77);
    EXPECT_TRUE(without->getStyle(FeatureBuilder::point(0, 0).type("poi").build(), view(kV1)).isNull());
    // The variation alone, merged into an empty node.
    without->fillStyle(FeatureBuilder::point(0, 0).type("big").build(), view(kV1), record);
    EXPECT_EQ(record->size, 20);
}

// A default of another kind set in code fills no record of this kind.
TEST(KindStyleMatcherTest, ATemplateOfAnotherKindFillsNothing) {
    const style::LineStyleMatcherPtr m(new style::LineStyleMatcher());
    const style::AreaStyleTemplatePtr area(new style::AreaStyleTemplate());
    area->fillColor = RenderColor::RED();
    m->setDefaultStyle(area);
    const style::LineStylePtr record(new style::LineStyle());
    record->width = 9;
    m->fillStyle(FeatureBuilder::line({{0, 0}, {1, 0}}).build(), view(kV1), record);
    EXPECT_TRUE(record->fillColor.isNull());
    EXPECT_EQ(record->width, 9);
}
