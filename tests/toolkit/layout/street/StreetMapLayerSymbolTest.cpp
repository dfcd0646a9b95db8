// The symbol layer's positions, symbols as labels, hit zones and hit tests, and the symbol label,
// on the call texts of the recording engine. Circle symbols of size 10 are drawn as
// renderFilledEllipse(x - 5, y - 5, 10, 10); their boxes are (x - 5, y - 5, 11, 11).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "tests/toolkit/layout/street/StreetLayerFixture.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/HitZone.h"
#include "toolkit/layout/street/StreetMapLayerSymbol.h"
#include "toolkit/layout/street/SymbolLabel.h"
#include "toolkit/layout/street/symbol/SymbolPainterClassic.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace geo = com::kest::map::tarnel::geo;
namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace render = com::kest::map::tarnel::render;
namespace street = com::kest::map::tarnel::layout::street;
using street::StreetMapLayerSymbol;
using street::StreetMapLayerSymbolPtr;
using velmo::test::FeatureBuilder;

namespace {

const char* kCircle = "symbol = { type = \"circle\" fillColor = \"red\" size = \"10\" } ";

class SymbolLayerTest : public velmo::test::StreetLayerFixture {
protected:
    ~SymbolLayerTest() override {
        for (const StreetMapLayerSymbolPtr& l : made) l->removeAllMapLayerChangedListeners();
    }

    StreetMapLayerSymbolPtr symbolLayer(const std::string& settings) {
        made.push_back(layerOf<StreetMapLayerSymbol>("features = { type = \"poi\" } " + std::string(kCircle) + settings));
        return made.back();
    }

    std::vector<std::int64_t> idsOf(const feature::FeatureEnumerationPtr& e) {
        std::vector<std::int64_t> ids;
        for (feature::FeaturePtr f = e.isNull() ? feature::FeaturePtr() : e->nextFeature(); !f.isNull(); f = e->nextFeature()) {
            ids.push_back(f->id);
        }
        return ids;
    }

    std::vector<StreetMapLayerSymbolPtr> made;
};

}  // namespace

TEST_F(SymbolLayerTest, LinesAndAreasDrawNothing) {
    add(FeatureBuilder::line({{10, 10}, {50, 50}}).type("poi").id(1));
    add(FeatureBuilder::area({{60, 10}, {90, 10}, {90, 40}}).type("poi").id(2));
    const StreetMapLayerSymbolPtr layer = symbolLayer("allowUnlabeledSymbols = \"true\" symbolsAsLabels = \"true\"");
    layer->paintEnd(context, engine, view);
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    layer->createLabels(context, engine, view, matcher);
    EXPECT_TRUE(engine->lines().empty());
    EXPECT_EQ(layer->placedSymbolFeatures->size, 0);
}

// The view is (0, 0, 200, 100). A box sticking out 5 px on the left moves 6 px right; one 4 px
// out on the right moves 5 px left; a point outside the view is not drawn. A layer built in code
// does not shift.
TEST_F(SymbolLayerTest, BorderSymbolsShiftedIntoView) {
    add(FeatureBuilder::point(0, 50).type("poi").id(1));
    add(FeatureBuilder::point(198, 30).type("poi").id(2));
    add(FeatureBuilder::point(-10, 50).type("poi").id(3));
    add(FeatureBuilder::point(100, 97).type("poi").id(4));
    const StreetMapLayerSymbolPtr layer = symbolLayer("");
    EXPECT_TRUE(layer->shiftBorderSymbols);
    layer->paintEnd(context, engine, view);
    std::vector<std::string> drawn = engine->lines();
    std::sort(drawn.begin(), drawn.end());
    // (0, 50) -> (6, 50); (198, 70) -> (193, 70); (100, 3): box from -2, moved 3 down -> (100, 6).
    EXPECT_EQ(drawn, (std::vector<std::string>{"renderFilledEllipse(1,45,10,10)", "renderFilledEllipse(188,65,10,10)",
                                               "renderFilledEllipse(95,1,10,10)"}));

    engine->clearCalls();
    const StreetMapLayerSymbolPtr plain(new StreetMapLayerSymbol());
    made.push_back(plain);
    const com::kest::map::tarnel::layout::street::style::SymbolStyleTemplatePtr t(
        new com::kest::map::tarnel::layout::street::style::SymbolStyleTemplate());
    t->init(velmo::test::parsedText("type = \"circle\" fillColor = \"red\" size = \"10\""),
            com::kest::map::tarnel::util::locator::StreamLocatorPtr());
    plain->setStyle(t);
    plain->features->add(FeatureBuilder::point(0, 50).type("poi").build());
    plain->paintEnd(context, engine, view);
    EXPECT_FALSE(plain->shiftBorderSymbols);
    EXPECT_EQ(engine->lines(), (std::vector<std::string>{"renderFilledEllipse(-5,45,10,10)"}));
}

// Symbols are drawn in screen pixels; the engine's transformation moves their positions only and
// is given back.
TEST_F(SymbolLayerTest, EngineTransformationMovesThePositionOnly) {
    add(FeatureBuilder::point(50, 50).type("poi").id(1));
    const StreetMapLayerSymbolPtr layer = symbolLayer("");
    const geo::PerspectiveMatrixPtr m(new geo::PerspectiveMatrix());
    m->m0 = 2.0;
    m->m2 = 10.0;
    m->m4 = 1.0;
    m->m8 = 1.0;
    engine->setTransformation(m);
    layer->paintEnd(context, engine, view);
    ASSERT_EQ(engine->calls().size(), 1u);
    EXPECT_EQ(engine->calls()[0].line(), "renderFilledEllipse(105,45,10,10)");
    EXPECT_FALSE(engine->calls()[0].state.hasTransformation);
    EXPECT_EQ(engine->getTransformation().get(), m.get());
}

// Overlapping boxes as labels: only the first in label order (rank ascending) is placed and
// painted by the matcher.
TEST_F(SymbolLayerTest, SymbolsAsLabelsFirstInLabelOrderWins) {
    add(FeatureBuilder::point(50, 50).type("poi").id(1).property("rank", 2));
    add(FeatureBuilder::point(54, 50).type("poi").id(2).property("rank", 1));
    add(FeatureBuilder::point(150, 50).type("poi").id(3).property("rank", 3));
    const StreetMapLayerSymbolPtr layer = symbolLayer(
        "symbolsAsLabels = \"true\" allowUnlabeledSymbols = \"true\" labelOrderProperty = \"rank\" "
        "labelOrderType = \"integer-up\"");
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    layer->createLabels(context, engine, view, matcher);
    ASSERT_EQ(layer->placedSymbolFeatures->size, 2);
    EXPECT_EQ(feature::FeaturePtr((*layer->placedSymbolFeatures->array)[0])->id, 2);
    EXPECT_EQ(feature::FeaturePtr((*layer->placedSymbolFeatures->array)[1])->id, 3);
    layer->paintEnd(context, engine, view);
    EXPECT_TRUE(engine->lines().empty());
    matcher->paintLabels(context, engine);
    EXPECT_EQ(engine->lines(),
              (std::vector<std::string>{"renderFilledEllipse(49,45,10,10)", "renderFilledEllipse(145,45,10,10)"}));
    // Hit tests find the placed symbols only.
    EXPECT_EQ(idsOf(layer->getFeaturesAt(context, engine, view, 51, 50, 0)), (std::vector<std::int64_t>{2}));
}

TEST_F(SymbolLayerTest, UnlabeledSymbolsDroppedUnlessAllowed) {
    add(FeatureBuilder::point(50, 50).type("poi").id(1));
    for (const char* allow : {"false", "true"}) {
        SCOPED_TRACE(allow);
        const StreetMapLayerSymbolPtr layer =
            symbolLayer(std::string("symbolsAsLabels = \"true\" allowUnlabeledSymbols = \"") + allow + "\"");
        layer->addLabelGenerator(lang::String::fromUTF8("${name}"), labeling::LabelGeneratorPtr(new labeling::LabelGenerator()));
        const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
        layer->createLabels(context, engine, view, matcher);
        EXPECT_EQ(layer->placedSymbolFeatures->size, std::string(allow) == "true" ? 1 : 0);
    }
}

TEST_F(SymbolLayerTest, PaintedAboveOrBelowTheLabels) {
    add(FeatureBuilder::point(50, 50).type("poi").id(1));
    for (const char* above : {"false", "true"}) {
        SCOPED_TRACE(above);
        engine->clearCalls();
        const StreetMapLayerSymbolPtr layer = symbolLayer(std::string("paintAboveLabels = \"") + above + "\"");
        layer->paintEnd(context, engine, view);
        const std::size_t atEnd = engine->calls().size();
        layer->paintOverFrame(context, engine, view);
        EXPECT_EQ(atEnd, std::string(above) == "true" ? 0u : 1u);
        EXPECT_EQ(engine->calls().size(), 1u);
    }
}

// Hit zones: the symbol box as one closed area, the feature and the template's text; none while
// moving.
TEST_F(SymbolLayerTest, HitZonesOnlyInStillFrames) {
    add(FeatureBuilder::point(50, 50).type("poi").id(1).property("name", "Inn"));
    const StreetMapLayerSymbolPtr layer = symbolLayer("hitString = \"at ${name}\"");
    context->setMoving(true);
    layer->prepare(context, engine, view);
    layer->paintEnd(context, engine, view);
    const tolv::base::java::util::VectorPtr zones(new tolv::base::java::util::Vector());
    layer->collectHitZones(context, engine, view, zones);
    EXPECT_EQ(zones->size(), 0);
    context->setMoving(false);
    layer->prepare(context, engine, view);
    layer->paintEnd(context, engine, view);
    layer->collectHitZones(context, engine, view, zones);
    ASSERT_EQ(zones->size(), 1);
    const street::HitZonePtr zone(zones->elementAt(0));
    EXPECT_EQ(zone->toString()->toUTF8(), std::string("a 45 45 56 45 56 56 45 56 "));
    EXPECT_EQ(feature::FeaturePtr(zone->object)->id, 1);
    EXPECT_EQ(zone->text->toUTF8(), std::string("at Inn"));
    // A new frame starts without zones.
    layer->prepare(context, engine, view);
    const tolv::base::java::util::VectorPtr again(new tolv::base::java::util::Vector());
    layer->collectHitZones(context, engine, view, again);
    EXPECT_EQ(again->size(), 0);
}

// Two overlapping symbols both hit, in the database's candidate order; the caller's tolerance is
// not used, the layer's hitTolerance is.
TEST_F(SymbolLayerTest, HitTestsInCandidateOrder) {
    add(FeatureBuilder::point(50, 50).type("poi").id(1));
    add(FeatureBuilder::point(54, 50).type("poi").id(2));
    const StreetMapLayerSymbolPtr layer = symbolLayer("");
    std::vector<std::int64_t> candidates;
    const feature::FeatureEnumerationPtr all = layer->getFeatures(view);
    for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) candidates.push_back(f->id);
    EXPECT_EQ(idsOf(layer->getFeaturesAt(context, engine, view, 52, 50, 0)), candidates);
    EXPECT_EQ(layer->getFeatureAt(context, engine, view, 52, 50, 0)->id, candidates[0]);
    EXPECT_TRUE(layer->getFeaturesAt(context, engine, view, 120, 50, 100).isNull());
}

TEST_F(SymbolLayerTest, BeforeTheStyleSetUpMarginFiftyAndNoHits) {
    const StreetMapLayerSymbolPtr layer(new StreetMapLayerSymbol());
    EXPECT_EQ(layer->computeClipMargin(view), 50.0);
    EXPECT_TRUE(layer->getFeatureAt(context, engine, view, 1, 1, 1).isNull());
}

namespace {

// A painter that fails while painting.
class FailingPainter;
using FailingPainterPtr = lang::TypedPtr<FailingPainter, street::symbol::SymbolPainterClassicPtr>;
class FailingPainter : public lang::Extends<FailingPainter, street::symbol::SymbolPainterClassic> {
    TOLV_CLASS(FailingPainter, "velmo.test.FailingPainter", None)
public:
    FailingPainter() = default;
    FailingPainter(const FailingPainter&) = delete;
    void paint(const render::RenderContextPtr&, const render::RenderEnginePtr& engine, const feature::FeaturePtr&, double,
               double, double, double) override {
        seenTransformation = !engine->getTransformation().isNull();
        throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("broken")));
    }
    bool seenTransformation = true;
};

}  // namespace

TEST(SymbolLabelTest, PaintsWithoutTransformationAndPutsItBack) {
    const velmo::test::RecordingRenderEnginePtr engine(new velmo::test::RecordingRenderEngine());
    const geo::PerspectiveMatrixPtr m(new geo::PerspectiveMatrix());
    engine->setTransformation(m);
    const FailingPainterPtr painter(new FailingPainter());
    const street::SymbolLabelPtr label(new street::SymbolLabel());
    label->painter = painter;
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { label->paint({}, engine); }), "broken");
    EXPECT_FALSE(painter->seenTransformation);
    EXPECT_EQ(engine->getTransformation().get(), m.get());
}
