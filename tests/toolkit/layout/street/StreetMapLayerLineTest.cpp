// The line layer's passes, arrows, labels and hit tests on the call texts of the recording engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/ScriptedLabelGenerator.h"
#include "tests/toolkit/layout/street/StreetLayerFixture.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/StreetMapLayerLine.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace render = com::kest::map::tarnel::render;
using com::kest::map::tarnel::layout::street::StreetMapLayerLine;
using com::kest::map::tarnel::layout::street::StreetMapLayerLinePtr;
using velmo::test::FeatureBuilder;

namespace {

class LineLayerTest : public velmo::test::StreetLayerFixture {
protected:
    StreetMapLayerLinePtr lineLayer(const std::string& type, const std::string& style) {
        return layerOf<StreetMapLayerLine>("features = { type = \"" + type + "\" } " + style);
    }

    // Every call with the colour it was drawn in.
    std::vector<std::string> callsWithColour() const {
        std::vector<std::string> out;
        for (const auto& c : engine->calls()) {
            out.push_back(c.line() + " " + c.state.text().substr(0, c.state.text().find(" font")));
        }
        return out;
    }
};

}  // namespace

// One group and level: both casings before either fill, every fill before any centre line. The
// level-1 bridge only in the level-1 passes, the level-free streets only in the level-0 ones.
// A border without its own width is 0.2 of the line's width (2 for 10, 1 for the 6 of the rails).
TEST_F(LineLayerTest, PassesByLevelAcrossTwoLayers) {
    add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("road").id(1));
    add(FeatureBuilder::line({{50, 0}, {50, 100}}).type("road").id(2).level(1));
    add(FeatureBuilder::line({{0, 20}, {200, 20}}).type("rail").id(3));
    const StreetMapLayerLinePtr roads =
        lineLayer("road", "width = \"10\" borderColor = \"black\" fillColor = \"white\" centerColor = \"red\"");
    const StreetMapLayerLinePtr rails = lineLayer("rail", "width = \"6\" borderColor = \"blue\" fillColor = \"yellow\"");
    for (std::int32_t level : {0, 1}) {
        roads->paintPass1(context, engine, view, level);
        rails->paintPass1(context, engine, view, level);
        roads->paintPass2(context, engine, view, level);
        rails->paintPass2(context, engine, view, level);
        roads->paintPass3(context, engine, view, level);
        rails->paintPass3(context, engine, view, level);
    }
    EXPECT_EQ(callsWithColour(), (std::vector<std::string>{
                                     "renderGeometry(l 0 50 100 50 ) color=0,0,0,1",
                                     "renderGeometry(l 0 80 200 80 ) color=0,0,1,1",
                                     "renderGeometry(l 0 50 100 50 ) color=1,1,1,1",
                                     "renderGeometry(l 0 80 200 80 ) color=1,1,0,1",
                                     "renderGeometry(l 0 50 100 50 ) color=1,0,0,1",
                                     "renderGeometry(l 50 100 50 0 ) color=0,0,0,1",
                                     "renderGeometry(l 50 100 50 0 ) color=1,1,1,1",
                                     "renderGeometry(l 50 100 50 0 ) color=1,0,0,1",
                                 }));
    const auto& calls = engine->calls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].state.polylineWidth, 10);
    EXPECT_EQ(calls[0].state.borderWidth, 2);
    EXPECT_DOUBLE_EQ(calls[1].state.borderWidth, 1.2);
    EXPECT_EQ(calls[2].state.borderWidth, 0);
    EXPECT_EQ(calls[3].state.polylineWidth, 6);
    // The centre line is 0.2 of the width without its own.
    EXPECT_EQ(calls[4].state.polylineWidth, 2);
}

// Width 10: arrowWidth 0.6, arrowLength 1, arrowDist 3, shaft 1 x 0.2 give 6, 10, 30, 10 and 2
// pixels. Along (0, 50) .. (len, 50): 10 px dropped, then pieces of T and gaps of 30. With a
// shaft T = 20 and u = 0.5, without T = 10 and u = 0; h = 6 / piece / 2. The head: back corner
// (xb, 50 + h * len), notch 0.8 back + 0.2 tip, other corner, tip; the shaft from the piece's
// start to the middle of back and tip.
TEST_F(LineLayerTest, ArrowsWorkedByHand) {
    struct Case {
        const char* shaft;
        double length;
        std::vector<std::string> arrows;
    };
    const Case cases[] = {
        {"arrowShaftLength = \"1\" arrowShaftWidth = \"0.2\"", 100,
         {"renderGeometry(a 20 53 22 50 20 47 30 50 l 10 50 25 50 )",
          "renderGeometry(a 70 53 72 50 70 47 80 50 l 60 50 75 50 )"}},
        // The pieces 10..20, 50..60, 90..100; the last is cut short by the end but longer than 5.
        {"", 100,
         {"renderGeometry(a 10 53 12 50 10 47 20 50 )", "renderGeometry(a 50 53 52 50 50 47 60 50 )",
          "renderGeometry(a 90 53 92 50 90 47 100 50 )"}},
        // The last piece 90..95 is exactly T / 2: no arrow.
        {"", 95, {"renderGeometry(a 10 53 12 50 10 47 20 50 )", "renderGeometry(a 50 53 52 50 50 47 60 50 )"}},
        // A shaft of no width is no shaft.
        {"arrowShaftLength = \"1\" arrowShaftWidth = \"0\"", 25, {"renderGeometry(a 10 53 12 50 10 47 20 50 )"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shaft) + " " + std::to_string(c.length));
        collection->clear();
        engine->clearCalls();
        add(FeatureBuilder::line({{0, 50}, {c.length, 50}}).type("oneway"));
        const StreetMapLayerLinePtr layer =
            lineLayer("oneway", std::string("width = \"10\" arrowColor = \"red\" arrowWidth = \"0.6\" "
                                            "arrowLength = \"1\" arrowDist = \"3\" ") + c.shaft);
        engine->setPolylineWidth(7);
        layer->paintPass3(context, engine, view, 0);
        EXPECT_EQ(lines(), c.arrows);
        const bool shaft = std::string(c.shaft).find("0.2") != std::string::npos;
        for (const auto& call : engine->calls()) {
            EXPECT_EQ(call.state.polylineWidth, shaft ? 2 : 7);
            EXPECT_EQ(call.state.join, shaft ? 0 : 1);
            EXPECT_EQ(call.state.cap, shaft ? 0 : 1);
        }
        // The pass set the round join and cap of the style record (not yet filled); a shaft puts
        // them back after bevel and butt, no shaft leaves them and the width untouched.
        EXPECT_EQ(engine->getLineJoin(), 1);
        EXPECT_EQ(engine->getLineCap(), 1);
    }
}

// An arrow of no length (no shaft, arrowLength 0) draws nothing and touches nothing.
TEST_F(LineLayerTest, ArrowsOfNoLengthEndAtOnce) {
    add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("oneway"));
    const StreetMapLayerLinePtr layer =
        lineLayer("oneway", "width = \"10\" arrowColor = \"red\" arrowLength = \"0\" arrowDist = \"3\"");
    engine->setColor(render::RenderColorPtr(new render::RenderColor(0.0f, 1.0f, 0.0f)));
    layer->paintPass3(context, engine, view, 0);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(engine->getColor()->green, 1.0f);
}

// Width 10: arrows repeating within less than a pixel (head and gap 1e-10 each, a gap below 0
// counting as none) draw nothing and fail nothing; a repeat of exactly one pixel (head and gap
// 0.5 px) still draws: after the first gap of 0.5 / 3 the pieces k + 1/6 .. k + 2/3 for k = 0 .. 99,
// each longer than T / 2, so 100 arrows along 100 px.
TEST_F(LineLayerTest, ArrowsRepeatingWithinAPixelAreNotDrawn) {
    struct Case {
        const char* pattern;
        std::size_t arrows;
    };
    const Case cases[] = {
        {"arrowLength = \"1e-11\" arrowDist = \"1e-11\"", 0},
        {"arrowLength = \"1e-11\" arrowDist = \"-3\"", 0},
        {"arrowLength = \"0.05\" arrowDist = \"0.05\"", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        collection->clear();
        engine->clearCalls();
        add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("oneway"));
        const StreetMapLayerLinePtr layer =
            lineLayer("oneway", std::string("width = \"10\" arrowColor = \"red\" arrowWidth = \"0.6\" ") + c.pattern);
        layer->paintPass3(context, engine, view, 0);
        EXPECT_EQ(lines().size(), c.arrows);
    }
}

TEST_F(LineLayerTest, CentreLineWinsOverArrows) {
    add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("road"));
    lineLayer("road", "width = \"10\" centerColor = \"blue\" arrowColor = \"red\" arrowDist = \"3\"")
        ->paintPass3(context, engine, view, 0);
    EXPECT_EQ(callsWithColour(), (std::vector<std::string>{"renderGeometry(l 0 50 100 50 ) color=0,0,1,1"}));
}

// A dashed border: segment length 2 x the border width 3, bevel and butt while drawn; it leaves
// bevel join, round cap and the solid style. A dashed fill and centre line likewise.
TEST_F(LineLayerTest, DashedBorderFillAndCentre) {
    add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("path"));
    const StreetMapLayerLinePtr layer = lineLayer(
        "path", "width = \"10\" borderColor = \"black\" borderWidth = \"3\" borderDashDistance = \"2\" "
                "fillColor = \"white\" dashDistance = \"0.5\" centerColor = \"red\" centerWidth = \"4\" "
                "centerDashDistance = \"1.5\" joinRule = \"miter\"");
    struct Step {
        void (StreetMapLayerLine::*pass)(const render::RenderContextPtr&, const render::RenderEnginePtr&,
                                         const com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr&,
                                         std::int32_t);
        double segment;
    };
    for (const Step& step : {Step{&StreetMapLayerLine::paintPass1, 6}, Step{&StreetMapLayerLine::paintPass2, 5},
                             Step{&StreetMapLayerLine::paintPass3, 6}}) {
        engine->clearCalls();
        ((*layer).*(step.pass))(context, engine, view, 0);
        ASSERT_EQ(engine->calls().size(), 1u);
        const auto& s = engine->calls()[0].state;
        EXPECT_EQ(s.polylineStyle, render::RenderEngine::STYLE_DASHED);
        EXPECT_EQ(s.segmentLength, step.segment);
        EXPECT_EQ(s.join, 0);
        EXPECT_EQ(s.cap, 0);
        EXPECT_EQ(engine->getLineJoin(), 0);
        EXPECT_EQ(engine->getLineCap(), 1);
        EXPECT_EQ(engine->snapshot().polylineStyle, render::RenderEngine::STYLE_NORMAL);
    }
    EXPECT_EQ(engine->snapshot().borderWidth, 0);
}

// While moving: each pass by its flag, and butt caps unless high quality is kept.
TEST_F(LineLayerTest, MotionFlagsAndButtCaps) {
    struct Case {
        const char* flags;
        std::vector<std::string> colours;
        std::int32_t cap;
    };
    const Case cases[] = {
        {"", {"0,0,0,1", "1,1,1,1", "1,0,0,1"}, 0},
        {"borderAtMotion = \"false\"", {"1,1,1,1", "1,0,0,1"}, 0},
        {"fillAtMotion = \"false\"", {"0,0,0,1", "1,0,0,1"}, 0},
        {"centerAtMotion = \"false\" arrowAtMotion = \"true\"", {"0,0,0,1", "1,1,1,1"}, 0},
        {"highQualityAtMotion = \"true\"", {"0,0,0,1", "1,1,1,1", "1,0,0,1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        collection->clear();
        engine->clearCalls();
        add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("road"));
        const StreetMapLayerLinePtr layer = lineLayer(
            "road", std::string("width = \"10\" borderColor = \"black\" fillColor = \"white\" centerColor = \"red\" ") +
                        c.flags);
        context->setMoving(true);
        layer->paintPass1(context, engine, view, 0);
        layer->paintPass2(context, engine, view, 0);
        layer->paintPass3(context, engine, view, 0);
        context->setMoving(false);
        std::vector<std::string> colours;
        for (const auto& call : engine->calls()) {
            const std::string t = call.state.text();
            colours.push_back(t.substr(6, t.find(' ') - 6));
        }
        EXPECT_EQ(colours, c.colours);
        // The border sets the style's cap itself; the fill and centre keep the pass's.
        ASSERT_FALSE(engine->calls().empty());
        EXPECT_EQ(engine->calls().back().state.cap, c.cap);
    }
}

TEST_F(LineLayerTest, BeforeTheStyleSetUpMarginFiftyAndNoHits) {
    const StreetMapLayerLinePtr layer(new StreetMapLayerLine());
    layer->init(velmo::test::parsedText("features = { type = \"road\" } width = \"10\" fillColor = \"red\""),
                com::kest::map::tarnel::util::locator::StreamLocatorPtr());
    layer->setFeatureDatabase(db);
    EXPECT_EQ(layer->computeClipMargin(view), 50.0);
    EXPECT_EQ(layer->clipMargin, 50.0);
    EXPECT_TRUE(layer->getFeatureAt(context, engine, view, 50, 50, 5).isNull());
    EXPECT_TRUE(layer->getFeaturesAt(context, engine, view, 50, 50, 5).isNull());
    layer->paintPass2(context, engine, view, 0);
    EXPECT_TRUE(lines().empty());
}

// A hit within half the width (5) plus the tolerance (2) of the line, in the database's order.
TEST_F(LineLayerTest, HitTestAtHalfTheWidthPlusTolerance) {
    add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("road").id(1));
    add(FeatureBuilder::line({{0, 45}, {100, 45}}).type("road").id(2));
    const StreetMapLayerLinePtr layer = lineLayer("road", "width = \"10\" fillColor = \"white\"");
    struct Case {
        double y;
        std::vector<std::int64_t> ids;
    };
    // Screen y 50 is map y 50, screen y 55 map 45.
    const Case cases[] = {{50, {1, 2}}, {43, {1}}, {42.5, {}}, {62, {2}}, {62.5, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        std::vector<std::int64_t> ids;
        const feature::FeatureEnumerationPtr hits = layer->getFeaturesAt(context, engine, view, 30, c.y, 2);
        for (feature::FeaturePtr f = hits.isNull() ? feature::FeaturePtr() : hits->nextFeature(); !f.isNull();
             f = hits->nextFeature()) {
            ids.push_back(f->id);
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
        const feature::FeaturePtr first = layer->getFeatureAt(context, engine, view, 30, c.y, 2);
        EXPECT_EQ(first.isNull(), c.ids.empty());
    }
}

namespace {

// Records each createLabels call: the text and the first screen point of the geometry.
class RecordingGenerator;
using RecordingGeneratorPtr = lang::TypedPtr<RecordingGenerator, labeling::LabelGeneratorPtr>;
class RecordingGenerator : public lang::Extends<RecordingGenerator, labeling::LabelGenerator> {
    TOLV_CLASS(RecordingGenerator, "velmo.test.RecordingGenerator", None)
public:
    RecordingGenerator(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    RecordingGenerator(const RecordingGenerator&) = delete;
    void createLabels(const render::RenderContextPtr&, const render::RenderEnginePtr&,
                      const com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr&,
                      const com::kest::map::tarnel::geo::DoubleGeometryPtr& geometry, const lang::StringPtr& text,
                      double size) override {
        log_->push_back(name_ + ":" + text->toUTF8() + "@" + velmo::test::runtimeDouble((*geometry->y)[0]) + "/" +
                        velmo::test::runtimeDouble(size));
    }
    labeling::LabelPtr nextLabel(const labeling::LabelPtr&) override { return labeling::LabelPtr(); }
    void finish() override {}

private:
    std::vector<std::string>* log_;
    std::string name_;
};

}  // namespace

// Entries in priority order, each over the whole buffer in buffer order; the size handed on is
// the line width over density times magnification (1 here); empty texts make no candidates.
TEST_F(LineLayerTest, LabelsPerEntryInBufferOrder) {
    add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("road").id(1).property("name", "Main").property("ref", "A1"));
    add(FeatureBuilder::line({{0, 30}, {100, 30}}).type("road").id(2).property("name", "").property("ref", "B2"));
    add(FeatureBuilder::line({{0, 10}, {100, 10}}).type("road").id(3).property("name", "High"));
    const StreetMapLayerLinePtr layer = lineLayer("road", "width = \"8\" fillColor = \"white\"");
    std::vector<std::string> log;
    layer->addLabelGenerator(lang::String::fromUTF8("${name}"), RecordingGeneratorPtr(new RecordingGenerator(&log, "names")));
    layer->addLabelGenerator(lang::String::fromUTF8("${ref}"), RecordingGeneratorPtr(new RecordingGenerator(&log, "refs")));
    std::vector<std::string> order;
    for (std::int32_t i = 0; i < layer->features->size; ++i) {
        order.push_back(std::to_string(feature::FeaturePtr((*layer->features->array)[i])->id));
    }
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    layer->createLabels(context, engine, view, matcher);
    // The expected lines follow the buffer's order, whatever the database gave.
    const std::map<std::string, std::pair<std::string, std::string>> texts = {
        {"1", {"Main", "A1"}}, {"2", {"", "B2"}}, {"3", {"High", ""}}};
    const std::map<std::string, std::string> ys = {{"1", "50"}, {"2", "70"}, {"3", "90"}};
    std::vector<std::string> expected;
    for (const char* entry : {"names", "refs"}) {
        for (const std::string& id : order) {
            const std::string t = std::string(entry) == "names" ? texts.at(id).first : texts.at(id).second;
            if (!t.empty()) expected.push_back(std::string(entry) + ":" + t + "@" + ys.at(id) + "/8");
        }
    }
    EXPECT_EQ(log, expected);
    // Nothing while moving unless labelAtMotion.
    log.clear();
    context->setMoving(true);
    layer->createLabels(context, engine, view, matcher);
    EXPECT_TRUE(log.empty());
}

TEST_F(LineLayerTest, SetStyleInCodeAndArrowArrays) {
    const StreetMapLayerLinePtr layer(new StreetMapLayerLine());
    EXPECT_TRUE(layer->arrowPattern.isNull());
    const com::kest::map::tarnel::layout::street::style::LineStyleTemplatePtr t(
        new com::kest::map::tarnel::layout::street::style::LineStyleTemplate());
    t->init(velmo::test::parsedText("arrowColor = \"red\""), com::kest::map::tarnel::util::locator::StreamLocatorPtr());
    layer->setStyle(t);
    ASSERT_FALSE(layer->styleMatcher.isNull());
    ASSERT_FALSE(layer->arrowPattern.isNull());
    EXPECT_EQ(layer->arrowPattern->length, 2);
    EXPECT_TRUE((*layer->arrowPatternVisible)[0]);
    EXPECT_FALSE((*layer->arrowPatternVisible)[1]);
}
