// One frame of the street map: the call order of the layer protocol, its abort checks, labels,
// hit zones and the position queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreetMapFixture.h"
#include "support/Failures.h"
#include "support/FeatureBuilder.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "toolkit/feature/EnumFeatureEnumeration.h"
#include "toolkit/layout/street/HitZone.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/render/RenderableObserver.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace street = com::kest::map::tarnel::layout::street;
namespace render = com::kest::map::tarnel::render;
using velmo::test::FeatureBuilder;
using velmo::test::StreetMapFixture;
using velmo::test::StubMapLayer;
using velmo::test::str;
using velmo::test::utf8;

namespace {

using Trace = std::vector<std::string>;

// Answers the abort question from the n-th time it is asked on.
class AbortFrom;
using AbortFromPtr = lang::TypedPtr<AbortFrom, lang::ObjectPtr>;
class AbortFrom : public lang::Extends<AbortFrom, lang::Object, render::RenderableObserver> {
    TOLV_CLASS(AbortFrom, "velmo.test.AbortFrom", None)
public:
    explicit AbortFrom(int n) : from(n) {}
    bool isAbortRequested() override {
        StubMapLayer::trace("abort?");
        return ++asked >= from;
    }
    int from;
    int asked = 0;
};

// A feature layer whose position query answers fixed features.
class FixedHitLayer;
using FixedHitLayerPtr = lang::TypedPtr<FixedHitLayer, street::StreetMapLayerFeaturePtr>;
class FixedHitLayer : public lang::Extends<FixedHitLayer, street::StreetMapLayerFeature> {
    TOLV_CLASS(FixedHitLayer, "velmo.test.FixedHitLayer", None)
public:
    feature::FeatureEnumerationPtr getFeaturesAt(const ContextPtr&, const EnginePtr&, const TransformationPtr&, double,
                                                 double, double) override {
        ++asked;
        if (hits.isNull()) return {};
        return feature::EnumFeatureEnumerationPtr(new feature::EnumFeatureEnumeration(hits->elements()));
    }
    tolv::base::java::util::VectorPtr hits;
    int asked = 0;
};

// a: levels -5, 0, 5; b: level 0; both in the first group. c: level -5, second group. d is named
// nowhere: its own last group, last in the load and label orders, in no level.
const char* kTheme = R"(
layers = {
  a = { class = "velmo.test.StubMapLayer" levels = [ "-5" "0" "5" ] }
  b = { class = "velmo.test.StubMapLayer" levels = [ "0" ] }
  c = { class = "velmo.test.StubMapLayer" levels = [ "-5" ] }
  d = { class = "velmo.test.StubMapLayer" }
}
drawGroups = [ [ "b" "a" ] [ "c" ] ]
loadOrder = [ "a" "c" "b" ]
labelOrder = [ "c" "b" "a" ]
)";

Trace passes(const std::string& layer, int level) {
    const std::string l = "(" + std::to_string(level) + ")";
    return {layer + ":paintPass1" + l, layer + ":paintPass2" + l, layer + ":paintPass3" + l};
}

Trace join(std::initializer_list<Trace> parts) {
    Trace all;
    for (const Trace& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Trace kClipMargins = {"b:computeClipMargin", "a:computeClipMargin", "c:computeClipMargin", "d:computeClipMargin"};
const Trace kOverlays = {"b:paintOverFrame", "a:paintOverFrame", "c:paintOverFrame", "d:paintOverFrame"};

}  // namespace

class StreetMapFrameTest : public StreetMapFixture {};

// The whole frame written out from the protocol: prepare in load order, labels (prepared per
// group, made in label order), per group paintStart and the levels -5 .. 5 with pass 1 of every
// layer of a level before pass 2, group order before level order, paintEnd, the labels painted,
// the hit zones, frame end, then the overlays.
TEST_F(StreetMapFrameTest, OneFrameCallsTheLayersInProtocolOrder) {
    configure(kTheme);
    const Trace expected = join({
        {"engine:setMapRenderable", "engine:setQuality(1)"},
        kClipMargins,
        {"engine:beginFrame", "a:prepare", "c:prepare", "b:prepare", "d:prepare", "matcher:reset", "b:prepareLabels",
         "a:prepareLabels", "c:prepareLabels", "d:prepareLabels", "c:createLabels", "b:createLabels",
         "a:createLabels", "d:createLabels", "b:paintStart", "a:paintStart"},
        passes("a", -5),
        {"b:paintPass1(0)", "a:paintPass1(0)", "b:paintPass2(0)", "a:paintPass2(0)", "b:paintPass3(0)",
         "a:paintPass3(0)"},
        passes("a", 5),
        {"c:paintStart"},
        passes("c", -5),
        {"d:paintStart", "b:paintEnd", "a:paintEnd", "c:paintEnd", "d:paintEnd", "matcher:paintLabels",
         "b:collectHitZones", "a:collectHitZones", "c:collectHitZones", "d:collectHitZones", "engine:endFrame"},
        kOverlays,
    });
    EXPECT_EQ(paintTrace(), expected);
    // The engine is handed the renderable first, as the renderable itself.
    ASSERT_FALSE(engine->calls().empty());
    EXPECT_EQ(engine->calls().front().name, "setMapRenderable");
    EXPECT_EQ(engine->calls().front().object, lang::ObjectPtr(map));
    EXPECT_FALSE(map->isPainting());
}

// An abort seen after the prepare step: no labels, no layer passes, no hit zones, no frame end;
// the overlays still draw.
TEST_F(StreetMapFrameTest, AbortAfterPrepareSkipsTheRestButKeepsTheOverlays) {
    configure(kTheme);
    map->setRenderableObserver(render::RenderableObserverPtr(lang::ObjectPtr(new AbortFrom(2))));
    const Trace expected = join({
        {"engine:setMapRenderable", "engine:setQuality(1)"},
        kClipMargins,
        {"engine:beginFrame", "abort?", "a:prepare", "c:prepare", "b:prepare", "d:prepare", "abort?"},
        kOverlays,
    });
    EXPECT_EQ(paintTrace(), expected);
}

// Moving without labelAtMotion: quality 2, the matcher is neither reset nor painted, no layer is
// asked for labels. With labelAtMotion the labels are made while moving.
TEST_F(StreetMapFrameTest, LabelsWhileMovingOnlyWithLabelAtMotion) {
    struct Case {
        const char* setting;
        bool labels;
    };
    for (const Case c : {Case{"", false}, Case{"labelAtMotion = \"true\"", true}}) {
        SCOPED_TRACE(c.setting);
        configure(std::string(kTheme) + c.setting);
        context->setMoving(true);
        const Trace trace = paintTrace();
        EXPECT_EQ(trace[1], "engine:setQuality(2)");
        auto has = [&](const std::string& e) { return std::find(trace.begin(), trace.end(), e) != trace.end(); };
        EXPECT_EQ(has("matcher:reset"), c.labels);
        EXPECT_EQ(has("matcher:paintLabels"), c.labels);
        EXPECT_EQ(has("a:createLabels"), c.labels);
        EXPECT_EQ(has("a:prepareLabels"), c.labels);
        EXPECT_TRUE(has("engine:endFrame"));
    }
}

// An inactive render context leaves label making to symbol layers; these stubs are none, so
// labels are prepared and painted but no layer makes one.
TEST_F(StreetMapFrameTest, InactiveContextMakesLabelsOnlyInSymbolLayers) {
    configure(kTheme);
    context->setActive(false);
    const Trace trace = paintTrace();
    auto count = [&](const std::string& suffix) {
        return std::count_if(trace.begin(), trace.end(), [&](const std::string& e) {
            return e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    };
    EXPECT_EQ(count(":createLabels"), 0);
    EXPECT_EQ(count(":prepareLabels"), 4);
    EXPECT_EQ(count("matcher:paintLabels"), 1);
}

// A hook that throws leaves paint with the exception and the renderable no longer painting.
TEST_F(StreetMapFrameTest, ThrowingHookLeavesPaintNotPainting) {
    configure(R"(layers = { a = { class = "velmo.test.StubMapLayer" levels = [ "1" ] throwIn = "paintPass2" } })");
    const std::string failure =
        velmo::test::failureOf<lang::RuntimeExceptionPtr>([&] { map->paint(context, engine); });
    EXPECT_EQ(failure, "stub failure in paintPass2");
    EXPECT_FALSE(map->isPainting());
}

// An invalid view draws nothing, not even the overlays.
TEST_F(StreetMapFrameTest, InvalidTransformationDrawsNothing) {
    configure(std::string(kTheme) + "background = \"255 0 0\"");
    map->getTransformation()->size = 0.0;
    EXPECT_EQ(paintTrace(), Trace{});
    EXPECT_TRUE(engine->calls().empty());
}

// Hit zones follow group order; the first collected wins where two overlap.
TEST_F(StreetMapFrameTest, HitZoneCollectedFirstWins) {
    // The default view: centre (0, 0), size 180 over 100 x 80 pixels.
    configure(R"(
layers = {
  low = { class = "velmo.test.StubMapLayer" rect = [ "-90" "-90" "180" "180" ] hitZone = "true" }
  high = { class = "velmo.test.StubMapLayer" rect = [ "-90" "-90" "180" "180" ] hitZone = "true" }
  none = { class = "velmo.test.StubMapLayer" }
}
drawGroups = [ [ "high" ] [ "low" ] ])");
    paintTrace();
    ASSERT_EQ(map->hitZones->size(), 2);
    const street::HitZonePtr zone = map->getHitZone(50, 40);
    ASSERT_FALSE(zone.isNull());
    EXPECT_EQ(utf8(zone->text), "high");
    EXPECT_TRUE(map->getHitZone(-5, -5).isNull());
}

// findFeatures asks the groups from the last (top) to the first and stops at the maximum.
TEST_F(StreetMapFrameTest, FindFeaturesTopGroupFirstUpToTheMaximum) {
    configure(R"(layers = { bottom = { class = "velmo.test.StubMapLayer" } } )");
    const FixedHitLayerPtr low(new FixedHitLayer()), high(new FixedHitLayer());
    low->setName(str("low"));
    high->setName(str("high"));
    low->hits = tolv::base::java::util::VectorPtr(new tolv::base::java::util::Vector());
    low->hits->addElement(FeatureBuilder::point(1, 1).id(1).type("x").build());
    low->hits->addElement(FeatureBuilder::point(1, 1).id(2).type("x").build());
    high->hits = tolv::base::java::util::VectorPtr(new tolv::base::java::util::Vector());
    high->hits->addElement(FeatureBuilder::point(1, 1).id(3).type("x").build());
    map->drawGroupNames->addElement(velmo::test::vectorOf({str("low")}));
    map->drawGroupNames->addElement(velmo::test::vectorOf({str("high")}));
    map->addLayer(low);
    map->addLayer(high);

    const tolv::base::java::util::VectorPtr two = map->findFeatures(context, engine, 1, 1, 1, 2);
    ASSERT_FALSE(two.isNull());
    ASSERT_EQ(two->size(), 2);
    EXPECT_EQ(feature::FeaturePtr(two->elementAt(0))->id, 3);
    EXPECT_EQ(feature::FeaturePtr(two->elementAt(1))->id, 1);

    EXPECT_TRUE(map->findFeatures(context, engine, 1, 1, 1, 0).isNull());
    EXPECT_EQ(map->findFeature(context, engine, 1, 1, 1)->id, 3);
    const feature::FeatureEnumerationPtr all = map->getFeaturesAt(context, engine, 1, 1, 1);
    std::vector<std::int64_t> ids;
    for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) ids.push_back(f->id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 1, 2}));

    low->hits = tolv::base::java::util::VectorPtr();
    high->hits = tolv::base::java::util::VectorPtr();
    EXPECT_TRUE(map->findFeatures(context, engine, 1, 1, 1, 5).isNull());
    EXPECT_TRUE(map->getFeaturesAt(context, engine, 1, 1, 1).isNull());
}

// After dispose the renderable is not used: its operations fail with NullPointerException.
TEST_F(StreetMapFrameTest, UseAfterDisposeFails) {
    configure(kTheme);
    map->dispose();
    EXPECT_THROW(map->paint(context, engine), lang::NullPointerExceptionPtr);
    EXPECT_THROW(map->getLayer(str("a")), lang::NullPointerExceptionPtr);
}
