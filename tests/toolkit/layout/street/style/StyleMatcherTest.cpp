#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StyleMatcherDoubles.h"
#include "support/CapturingLogWriter.h"
#include "support/FeatureBuilder.h"
#include "support/Failures.h"
#include "support/SdfValues.h"
#include "support/ViewFixtures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/style/StyleMatcher.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/util/ResourcesLoadedListener.h"

namespace lang = tolv::base::java::lang;
namespace style = com::kest::map::tarnel::layout::street::style;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::util::ResourcesLoadedListener;
using com::kest::map::tarnel::util::ResourcesLoadedListenerPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using style::StyleTemplatePtr;
using velmo::test::CapturingLogWriter;
using velmo::test::FeatureBuilder;
using velmo::test::parsedText;
using velmo::test::viewAtPpu;
using velmo::test::RecordingStyleMatcher;
using velmo::test::RecordingStyleMatcherPtr;
using velmo::test::RecordingStyleTemplate;
using velmo::test::RecordingStyleTemplatePtr;

namespace {

RecordingStyleMatcherPtr matcherOf(const std::string& sdf) {
    const RecordingStyleMatcherPtr m(new RecordingStyleMatcher());
    m->init(parsedText(sdf), StreamLocatorPtr());
    return m;
}

RecordingStyleTemplatePtr recorded(const StyleTemplatePtr& t) { return RecordingStyleTemplatePtr(t); }

// "keys" of the template, "default" for the matcher's default, "null".
std::string describe(const style::StyleMatcherPtr& m, const StyleTemplatePtr& t) {
    if (t.isNull()) return "null";
    if (t.get() == m->defaultStyle.get()) return "default";
    return recorded(t)->keys;
}

std::int32_t cacheSize(const style::StyleMatcherPtr& m) { return m->variations->styleCache->size(); }

std::vector<std::string> strings(const tolv::base::java::util::EnumerationPtr& e) {
    std::vector<std::string> out;
    while (e->hasMoreElements()) out.push_back(lang::StringPtr(e->nextElement())->toUTF8());
    return out;
}

std::int32_t count(const tolv::base::java::util::EnumerationPtr& e) {
    std::int32_t n = 0;
    for (; e->hasMoreElements(); e->nextElement()) ++n;
    return n;
}

// Four variations selected by type; each sets a key of its own and "label".
const char* kFour =
    "base = \"1\" "
    "variations = [ { pattern = \"type=a\" v0 = \"1\" label = \"0\" } { pattern = \"type=b\" v1 = \"1\" label = \"1\" } "
    "{ pattern = \"type=c\" v2 = \"1\" label = \"2\" } { level = \"1 2\" v3 = \"1\" label = \"3\" } ]";

class CountingResources;
using CountingResourcesPtr = lang::TypedPtr<CountingResources, lang::ObjectPtr>;
class CountingResources : public lang::Extends<CountingResources, lang::Object, ResourcesLoadedListener> {
    TOLV_CLASS(CountingResources, "velmo.test.CountingResources", None)
public:
    CountingResources() = default;
    CountingResources(const CountingResources&) = delete;
    void resourcesLoaded() override {}
};

}  // namespace

TEST(StyleMatcherTest, WithoutVariationsEveryFeatureGetsTheDefault) {
    const char* nodes[] = {"base = \"1\"", "base = \"1\" variations = [ ]", "base = \"1\" variations = { }",
                           "base = \"1\" variations = \"text\""};
    for (const char* sdf : nodes) {
        SCOPED_TRACE(sdf);
        const RecordingStyleMatcherPtr m = matcherOf(sdf);
        ASSERT_FALSE(m->defaultStyle.isNull());
        EXPECT_EQ(recorded(m->defaultStyle)->keys, "base");
        EXPECT_TRUE(m->variations.isNull());
        EXPECT_EQ(m->made, 1);
        EXPECT_EQ(m->getStyle(FeatureBuilder::point(0, 0).type("a").build(), viewAtPpu(1)).get(), m->defaultStyle.get());
        EXPECT_EQ(count(m->getPropertyKeys()), 0);
        EXPECT_EQ(count(m->getStyles()), 0);
    }
}

// Variations 1 and 3 of four: key 3 x 4 + 1 = 13, node 1 merged before node 3 (3's label wins); the
// next feature with the same two finds the cached template.
TEST(StyleMatcherTest, TwoMatchingVariationsAreMergedInListOrderAndCached) {
    const RecordingStyleMatcherPtr m = matcherOf(kFour);
    ASSERT_FALSE(m->variations.isNull());
    EXPECT_EQ(m->made, 5);
    EXPECT_EQ(cacheSize(m), 4);
    const StyleTemplatePtr first = m->getStyle(FeatureBuilder::point(0, 0).type("b").level(1).build(), viewAtPpu(1));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(recorded(first)->keys, "base label level pattern v1 v3");
    EXPECT_EQ(recorded(first)->label, "3");
    EXPECT_EQ(m->variations->styleCache->get(13).get(), first.get());
    EXPECT_EQ(cacheSize(m), 5);
    const StyleTemplatePtr second = m->getStyle(FeatureBuilder::point(5, 5).type("b").level(2).build(), viewAtPpu(3));
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(m->made, 6);
}

// A node of nodes is taken in the node's value order: the indices follow that order.
TEST(StyleMatcherTest, VariationsAsANodeOfNodes) {
    const RecordingStyleMatcherPtr m = matcherOf(
        "variations = { w = { pattern = \"type=a\" label = \"a\" } x = { pattern = \"type=b\" label = \"b\" } "
        "z = { level = \"1 2\" label = \"z\" } }");
    ASSERT_FALSE(m->variations.isNull());
    ASSERT_EQ(m->variations->nodes->length, 3);
    std::int64_t b = -1, z = -1;
    for (std::int32_t i = 0; i < 3; ++i) {
        const std::string label = (*m->variations->nodes)[i]->getString(lang::String::fromUTF8("label"))->toUTF8();
        if (label == "b") b = i;
        if (label == "z") z = i;
    }
    ASSERT_TRUE(b >= 0 && z >= 0);
    const StyleTemplatePtr t = m->getStyle(FeatureBuilder::point(0, 0).type("b").level(1).build(), viewAtPpu(1));
    EXPECT_EQ(recorded(t)->keys, "label level pattern");
    EXPECT_EQ(recorded(t)->label, z > b ? "z" : "b");
    EXPECT_EQ(m->variations->styleCache->get(z > b ? z * 3 + b : b * 3 + z).get(), t.get());
}

// What each feature gets from the four variations: the singles come from init, no match is the
// default.
TEST(StyleMatcherTest, SingleMatchesUseTheTemplatesMadeInInit) {
    struct Case {
        const char* type;
        std::int32_t level;
        const char* keys;
        std::int64_t key;  // -1: the default
    };
    const Case cases[] = {
        {"a", 0, "base label pattern v0", 0},
        {"b", 0, "base label pattern v1", 1},
        {"c", 5, "base label pattern v2", 2},
        {"x", 1, "base label level v3", 3},
        {"x", 0, "default", -1},
        {"a", 2, "base label level pattern v0 v3", 12},
    };
    const RecordingStyleMatcherPtr m = matcherOf(kFour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const StyleTemplatePtr t = m->getStyle(FeatureBuilder::point(0, 0).type(c.type).level(c.level).build(), viewAtPpu(1));
        EXPECT_EQ(describe(m, t), c.keys);
        if (c.key >= 0) {
            EXPECT_EQ(m->variations->styleCache->get(c.key).get(), t.get());
        }
    }
    // Only the combination was new.
    EXPECT_EQ(m->made, 6);
}

TEST(StyleMatcherTest, ANullFeatureGetsTheDefault) {
    const RecordingStyleMatcherPtr m = matcherOf("variations = [ { v0 = \"1\" } ]");
    EXPECT_EQ(m->getStyle(FeaturePtr(), viewAtPpu(1)).get(), m->defaultStyle.get());
    EXPECT_EQ(describe(m, m->getStyle(FeatureBuilder::point(0, 0).build(), viewAtPpu(1))), "v0");
}

// The union of the scale ranges rejects a whole view at once; one variation without "ppu" turns
// the shortcut off, and every feature is tested.
TEST(StyleMatcherTest, UnionOfTheScaleRanges) {
    const RecordingStyleMatcherPtr m =
        matcherOf("variations = [ { ppu = \"5 6\" v0 = \"1\" } { ppu = \"1 2\" v1 = \"1\" } { ppu = \"10 11\" v2 = \"1\" } ]");
    ASSERT_FALSE(m->unionPpuInterval.isNull());
    EXPECT_EQ(m->unionPpuInterval->min, 1);
    EXPECT_EQ(m->unionPpuInterval->max, 11);
    struct Case {
        double ppu;
        const char* keys;
    };
    const Case cases[] = {{0.5, "default"}, {1, "ppu v1"}, {3, "default"}, {5.5, "ppu v0"}, {11, "ppu v2"}, {11.5, "default"}};
    const FeaturePtr f = FeatureBuilder::point(0, 0).build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppu);
        EXPECT_EQ(describe(m, m->getStyle(f, viewAtPpu(c.ppu))), c.keys);
    }

    const RecordingStyleMatcherPtr open = matcherOf("variations = [ { ppu = \"5 6\" v0 = \"1\" } { v1 = \"1\" } ]");
    EXPECT_TRUE(open->unionPpuInterval.isNull());
    EXPECT_EQ(describe(open, open->getStyle(f, viewAtPpu(100))), "v1");
    EXPECT_EQ(describe(open, open->getStyle(f, viewAtPpu(5))), "ppu v0 v1");
}

// themeVariation 0 and 1 in one list make the count 2: a feature of a collection with variation
// 3 matches the variation with themeVariation 1; a feature without ".variation" neither.
TEST(StyleMatcherTest, ThemeVariationsShareTheCountOfTheirList) {
    const RecordingStyleMatcherPtr m =
        matcherOf("variations = [ { themeVariation = \"0\" v0 = \"1\" } { themeVariation = \"1\" v1 = \"1\" } { v2 = \"1\" } ]");
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ((*m->variations->patterns)[i]->themeVariationCount, 2) << i;
    EXPECT_EQ(describe(m, m->getStyle(FeatureBuilder::point(0, 0).property(".variation", 3).build(), viewAtPpu(1))),
              "themeVariation v1 v2");
    EXPECT_EQ(describe(m, m->getStyle(FeatureBuilder::point(0, 0).property(".variation", 4).build(), viewAtPpu(1))),
              "themeVariation v0 v2");
    EXPECT_EQ(describe(m, m->getStyle(FeatureBuilder::point(0, 0).build(), viewAtPpu(1))), "v2");
}

TEST(StyleMatcherTest, IdClassAndDrawnSizeThroughTheMatcher) {
    const RecordingStyleMatcherPtr m =
        matcherOf("variations = [ { idClass = \"2/3\" v0 = \"1\" } { drawbbSize = \"10 *\" v1 = \"1\" } ]");
    // A 4 x 2 line: 4 pixels at ppu 1, 12 at ppu 3.
    struct Case {
        std::int64_t id;
        double ppu;
        const char* keys;
    };
    const Case cases[] = {{1, 1, "idClass v0"}, {7, 3, "drawbbSize idClass v0 v1"}, {3, 3, "drawbbSize v1"}, {3, 2, "default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(describe(m, m->getStyle(FeatureBuilder::line({{0, 0}, {4, 2}}).id(c.id).build(), viewAtPpu(c.ppu))),
                  c.keys);
    }
}

// A variation whose style cannot be made: one warning when it is made, and the default stands in
// for it, cached, so the failure is not retried.
TEST(StyleMatcherTest, AnUnreadableVariationWarnsOnceAndDrawsWithTheDefault) {
    const auto log = CapturingLogWriter::install();
    const RecordingStyleMatcherPtr m = matcherOf("base = \"1\" variations = [ { pattern = \"type=a\" fail = \"1\" } ]");
    ASSERT_EQ(log->messages(), (std::vector<std::string>{"Could not create style"}));
    ASSERT_FALSE(log->entries()[0].throwable.isNull());
    EXPECT_EQ(log->entries()[0].throwable->getMessage()->toUTF8(), std::string("cannot make this style"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m->getStyle(FeatureBuilder::point(0, 0).type("a").build(), viewAtPpu(1)).get(), m->defaultStyle.get());
    }
    EXPECT_EQ(m->variations->styleCache->get(0).get(), m->defaultStyle.get());
    EXPECT_EQ(log->messages().size(), 1u);
}

// Without a default nothing is cached for the failed variation: the attempt and the warning
// repeat, and the feature is not drawn. The variation is still merged when it matches alone.
TEST(StyleMatcherTest, WithoutDefaultAFailedVariationIsRetried) {
    const auto log = CapturingLogWriter::install();
    // No default node, as for a symbol matcher without "symbol".
    const RecordingStyleMatcherPtr m(new RecordingStyleMatcher());
    m->withoutDefault = true;
    m->init(parsedText("variations = [ { fail = \"1\" } { pattern = \"type=b\" v1 = \"1\" } ]"), StreamLocatorPtr());
    EXPECT_TRUE(m->defaultStyle.isNull());
    EXPECT_EQ(log->messages().size(), 1u);
    log->clear();
    const FeaturePtr a = FeatureBuilder::point(0, 0).type("a").build();
    EXPECT_TRUE(m->getStyle(a, viewAtPpu(1)).isNull());
    EXPECT_TRUE(m->getStyle(a, viewAtPpu(1)).isNull());
    EXPECT_EQ(log->messages(), (std::vector<std::string>{"Could not create style", "Could not create style"}));
    EXPECT_TRUE(m->variations->styleCache->get(0).isNull());
    // Variation 0 with 1: key 1 x 2 + 0 = 2, built from both nodes, so it fails too.
    EXPECT_TRUE(m->getStyle(FeatureBuilder::point(0, 0).type("b").build(), viewAtPpu(1)).isNull());
    EXPECT_EQ(log->messages().size(), 3u);
}

// Twelve of forty variations match: 39 x 40^11 no longer fits in 64 bits. The merged template is
// made for the feature, right, and not cached.
TEST(StyleMatcherTest, ACombinationKeyPastSixtyFourBitsIsNotCached) {
    std::string sdf = "variations = [ ";
    for (int i = 0; i < 40; ++i) {
        sdf += "{ pattern = \"type=" + std::string(i >= 28 ? "road" : "none") + "\" v" + std::to_string(i) +
               " = \"1\" label = \"" + std::to_string(i) + "\" } ";
    }
    sdf += "]";
    const RecordingStyleMatcherPtr m = matcherOf(sdf);
    EXPECT_EQ(cacheSize(m), 40);
    const FeaturePtr road = FeatureBuilder::point(0, 0).type("road").build();
    const StyleTemplatePtr first = m->getStyle(road, viewAtPpu(1));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(recorded(first)->keys, "label pattern v28 v29 v30 v31 v32 v33 v34 v35 v36 v37 v38 v39");
    EXPECT_EQ(recorded(first)->label, "39");
    EXPECT_EQ(cacheSize(m), 40);
    const StyleTemplatePtr second = m->getStyle(road, viewAtPpu(1));
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(recorded(second)->keys, recorded(first)->keys);
    EXPECT_EQ(cacheSize(m), 40);
}

// Eleven of them (28 .. 38) still fit: 38 x 40^10 + ... is below 2^63, and that one is cached.
TEST(StyleMatcherTest, ALargeKeyThatFitsIsCached) {
    std::string sdf = "variations = [ ";
    for (int i = 0; i < 40; ++i) {
        sdf += "{ pattern = \"type=" + std::string(i >= 28 && i < 39 ? "road" : "none") + "\" v" + std::to_string(i) +
               " = \"1\" } ";
    }
    sdf += "]";
    const RecordingStyleMatcherPtr m = matcherOf(sdf);
    const FeaturePtr road = FeatureBuilder::point(0, 0).type("road").build();
    const StyleTemplatePtr first = m->getStyle(road, viewAtPpu(1));
    EXPECT_EQ(cacheSize(m), 41);
    EXPECT_EQ(m->getStyle(road, viewAtPpu(1)).get(), first.get());
    std::int64_t key = 0;
    for (int i = 38; i >= 28; --i) key = key * 40 + i;
    EXPECT_EQ(m->variations->styleCache->get(key).get(), first.get());
}

TEST(StyleMatcherTest, AVariationItemThatIsNoNodeFailsInit) {
    const RecordingStyleMatcherPtr m(new RecordingStyleMatcher());
    const std::string failure = velmo::test::failureOf<lang::ExceptionPtr>(
        [&] { m->init(parsedText("variations = [ { v0 = \"1\" } \"text\" ]"), StreamLocatorPtr()); });
    EXPECT_NE(failure.find("variation 1 is not a node"), std::string::npos) << failure;
    EXPECT_TRUE(m->variations.isNull());
    const std::string inNode = velmo::test::failureOf<lang::ExceptionPtr>(
        [&] { m->init(parsedText("variations = { a = \"text\" }"), StreamLocatorPtr()); });
    EXPECT_NE(inNode.find("variation 0 is not a node"), std::string::npos) << inNode;
}

TEST(StyleMatcherTest, UnreadableSelectionKeysAndDefaultFailInit) {
    const char* cases[] = {"variations = [ { ppu = \"x\" } ]", "variations = [ { v = \"1\" } { idClass = \"/3\" } ]",
                           "fail = \"1\""};
    for (const char* sdf : cases) {
        SCOPED_TRACE(sdf);
        const RecordingStyleMatcherPtr m(new RecordingStyleMatcher());
        EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([&] { m->init(parsedText(sdf), StreamLocatorPtr()); }),
                  "<no exception>");
        EXPECT_TRUE(m->variations.isNull());
    }
}

TEST(StyleMatcherTest, PropertyKeysOfThePatternsInListOrder) {
    const RecordingStyleMatcherPtr m = matcherOf(
        "variations = [ { pattern = \"type=a name=x*\" } { level = \"1 2\" } { pattern = \"ref=1 name=y\" } ]");
    EXPECT_EQ(strings(m->getPropertyKeys()), (std::vector<std::string>{"name", "ref", "name"}));
}

// The listener reaches every cached template and those made later, never the default.
TEST(StyleMatcherTest, ResourcesListenerReachesTheCachedTemplatesButNotTheDefault) {
    const RecordingStyleMatcherPtr m = matcherOf(kFour);
    const CountingResourcesPtr listener(new CountingResources());
    m->setResourcesLoadedListener(listener);
    EXPECT_EQ(m->resourcesListener.objectPtr().get(), listener.get());
    EXPECT_EQ(recorded(m->defaultStyle)->listenerCalls, 0);
    for (std::int64_t k = 0; k < 4; ++k) {
        EXPECT_EQ(recorded(StyleTemplatePtr(m->variations->styleCache->get(k)))->listener.objectPtr().get(),
                  listener.get());
    }
    const StyleTemplatePtr later = m->getStyle(FeatureBuilder::point(0, 0).type("a").level(1).build(), viewAtPpu(1));
    EXPECT_EQ(recorded(later)->listener.objectPtr().get(), listener.get());
    EXPECT_EQ(recorded(later)->listenerCalls, 1);
    m->setResourcesLoadedListener(ResourcesLoadedListenerPtr());
    EXPECT_TRUE(recorded(later)->listener.isNull());
    EXPECT_EQ(recorded(m->defaultStyle)->listenerCalls, 0);
    EXPECT_EQ(count(m->getStyles()), 5);
}

// Both look at the default and the single-variation templates only.
TEST(StyleMatcherTest, LoadResourcesAndClipMarginOverTheSingleVariations) {
    const RecordingStyleMatcherPtr m = matcherOf(
        "margin = \"2\" variations = [ { pattern = \"type=a\" margin = \"3\" } { level = \"1 2\" margin = \"1\" } "
        "{ pattern = \"type=b\" margin = \"2.5\" } ]");
    EXPECT_EQ(m->getClipMargin(viewAtPpu(1)), 3.0);
    // A combination's margin is not consulted.
    const StyleTemplatePtr combo = m->getStyle(FeatureBuilder::point(0, 0).type("a").level(1).build(), viewAtPpu(1));
    recorded(combo)->margin = 50;
    EXPECT_EQ(m->getClipMargin(viewAtPpu(1)), 3.0);
    m->loadResources();
    EXPECT_EQ(recorded(m->defaultStyle)->loads, 1);
    for (std::int64_t k = 0; k < 3; ++k) {
        EXPECT_EQ(recorded(StyleTemplatePtr(m->variations->styleCache->get(k)))->loads, 1) << k;
    }
    EXPECT_EQ(recorded(combo)->loads, 0);

    const RecordingStyleMatcherPtr bare(new RecordingStyleMatcher());
    EXPECT_EQ(bare->getClipMargin(viewAtPpu(1)), 0.0);
    bare->loadResources();
}

// A matcher given a template in code: no variations, every feature that template.
TEST(StyleMatcherTest, ADefaultStyleSetInCode) {
    const RecordingStyleMatcherPtr m(new RecordingStyleMatcher());
    EXPECT_TRUE(m->getStyle(FeatureBuilder::point(0, 0).build(), viewAtPpu(1)).isNull());
    const RecordingStyleTemplatePtr t(new RecordingStyleTemplate());
    m->setDefaultStyle(t);
    EXPECT_EQ(m->getStyle(FeatureBuilder::point(0, 0).build(), viewAtPpu(1)).get(), t.get());
}

// A copy shares the default, the base node, the union range and the list with its cache.
TEST(StyleMatcherTest, ACopySharesTheCache) {
    const RecordingStyleMatcherPtr m = matcherOf("variations = [ { ppu = \"1 5\" v0 = \"1\" } { ppu = \"2 3\" v1 = \"1\" } ]");
    const CountingResourcesPtr listener(new CountingResources());
    m->setResourcesLoadedListener(listener);
    const RecordingStyleMatcherPtr copy{lang::ObjectPtr(m->newCopy())};
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->defaultStyle.get(), m->defaultStyle.get());
    EXPECT_EQ(copy->baseNode.get(), m->baseNode.get());
    EXPECT_EQ(copy->unionPpuInterval.get(), m->unionPpuInterval.get());
    EXPECT_EQ(copy->variations.get(), m->variations.get());
    EXPECT_EQ(copy->resourcesListener.objectPtr().get(), listener.get());
    const StyleTemplatePtr both = copy->getStyle(FeatureBuilder::point(0, 0).build(), viewAtPpu(2.5));
    EXPECT_EQ(m->getStyle(FeatureBuilder::point(1, 1).build(), viewAtPpu(2.5)).get(), both.get());
    EXPECT_EQ(m->variations->styleCache->get(2).get(), both.get());
}

TEST(StyleMatcherTest, TheBaseMakesNoTemplate) {
    const style::StyleMatcherPtr m(new style::StyleMatcher());
    EXPECT_THROW(m->newTemplate(), const char*);
    EXPECT_THROW(m->init(parsedText("a = \"1\""), StreamLocatorPtr()), const char*);
}
