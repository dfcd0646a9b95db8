// The area layer's fills, outlines, shadows, symbols, labels and hit tests on the call texts of
// the recording engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ExtendedRecordingEngine.h"
#include "tests/toolkit/layout/street/StreetLayerFixture.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/BoundingBoxComparator.h"
#include "toolkit/layout/street/StreetMapLayerArea.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace geo = com::kest::map::tarnel::geo;
namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace render = com::kest::map::tarnel::render;
using com::kest::map::tarnel::layout::street::BoundingBoxComparator;
using com::kest::map::tarnel::layout::street::StreetMapLayerArea;
using com::kest::map::tarnel::layout::street::StreetMapLayerAreaPtr;
using velmo::test::FeatureBuilder;

namespace {

// Two touching squares of 30 map units: screen (10, 60) .. (40, 90) and (40, 60) .. (70, 90).
const char* kLeft = "a 10 90 40 90 40 60 10 60 ";
const char* kRight = "a 40 90 70 90 70 60 40 60 ";

class AreaLayerTest : public velmo::test::StreetLayerFixture {
protected:
    StreetMapLayerAreaPtr areaLayer(const std::string& settings) {
        return layerOf<StreetMapLayerArea>("features = { type = \"area\" } " + settings);
    }

    void addSquares() {
        add(FeatureBuilder::area({{10, 10}, {40, 10}, {40, 40}, {10, 40}}).type("area").id(1));
        add(FeatureBuilder::area({{40, 10}, {70, 10}, {70, 40}, {40, 40}}).type("area").id(2));
    }

    // The calls with the line width they were drawn with, in the buffer's order of the squares.
    std::vector<std::string> callsWithWidth() const {
        std::vector<std::string> out;
        for (const auto& c : engine->calls()) out.push_back(c.line() + " w" + velmo::test::runtimeDouble(c.state.polylineWidth));
        return out;
    }

    // The geometry texts of the two squares in the order of the layer's buffer.
    std::vector<std::string> squaresInBufferOrder(const StreetMapLayerAreaPtr& layer) const {
        std::vector<std::string> out;
        for (std::int32_t i = 0; i < layer->features->size; ++i) {
            out.push_back(feature::FeaturePtr((*layer->features->array)[i])->id == 1 ? kLeft : kRight);
        }
        return out;
    }
};

}  // namespace

// Border width 2: joined outlines are 2 x 2 + 0.5 wide. Joined areas: all outlines (pass 1)
// before the fills; joined features: each outline just before its fill; neither: the fills, then
// the plain outlines over them.
TEST_F(AreaLayerTest, JoinedAndPlainOrders) {
    struct Case {
        const char* join;
        std::vector<std::string> (*expected)(const std::vector<std::string>& squares);
    };
    const Case cases[] = {
        {"joinAreas = \"true\"",
         [](const std::vector<std::string>& q) {
             return std::vector<std::string>{"renderGeometryOutline(" + q[0] + ") w4.5",
                                             "renderGeometryOutline(" + q[1] + ") w4.5", "renderGeometry(" + q[0] + ") w4.5",
                                             "renderGeometry(" + q[1] + ") w4.5"};
         }},
        {"joinFeatures = \"true\"",
         [](const std::vector<std::string>& q) {
             return std::vector<std::string>{"renderGeometryOutline(" + q[0] + ") w4.5", "renderGeometry(" + q[0] + ") w4.5",
                                             "renderGeometryOutline(" + q[1] + ") w4.5", "renderGeometry(" + q[1] + ") w4.5"};
         }},
        {"",
         [](const std::vector<std::string>& q) {
             // The fills keep the width the engine had (1).
             return std::vector<std::string>{"renderGeometry(" + q[0] + ") w1", "renderGeometry(" + q[1] + ") w1",
                                             "renderGeometryOutline(" + q[0] + ") w2",
                                             "renderGeometryOutline(" + q[1] + ") w2"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.join);
        collection->clear();
        engine->clearCalls();
        engine->setPolylineWidth(1);
        addSquares();
        const StreetMapLayerAreaPtr layer = areaLayer(std::string("fillColor = \"green\" borderColor = \"black\" "
                                                                  "borderWidth = \"2\" ") + c.join);
        layer->paintPass1(context, engine, view, 0);
        layer->paintPass2(context, engine, view, 0);
        layer->paintPass3(context, engine, view, 0);
        EXPECT_EQ(callsWithWidth(), c.expected(squaresInBufferOrder(layer)));
        layer->removeAllMapLayerChangedListeners();
    }
}

// Joined fills without a border close their hairline gaps with a 1 px outline in the fill colour,
// except while moving without high quality.
TEST_F(AreaLayerTest, HairlineOfJoinedFills) {
    add(FeatureBuilder::area({{10, 10}, {40, 10}, {40, 40}, {10, 40}}).type("area"));
    const StreetMapLayerAreaPtr layer = areaLayer("fillColor = \"green\" joinAreas = \"true\"");
    layer->paintPass2(context, engine, view, 0);
    EXPECT_EQ(callsWithWidth(), (std::vector<std::string>{std::string("renderGeometry(") + kLeft + ") w1",
                                                          std::string("renderGeometryOutline(") + kLeft + ") w1"}));
    engine->clearCalls();
    context->setMoving(true);
    layer->paintPass2(context, engine, view, 0);
    EXPECT_EQ(engine->lines(), (std::vector<std::string>{std::string("renderGeometry(") + kLeft + ")"}));
    // Butt caps while moving.
    EXPECT_EQ(engine->calls()[0].state.cap, 0);
    layer->removeAllMapLayerChangedListeners();
}

// Shadow 3 m at 1 px per metre, shifted: the fill 3 px left and up, a quadrilateral per edge from
// the outline to the outline moved by (-3, -3), each filled and outlined, then the outline in place.
TEST_F(AreaLayerTest, ShadowQuadrilateralsAndTheShiftedFill) {
    add(FeatureBuilder::area({{10, 10}, {40, 10}, {40, 40}, {10, 40}}).type("area"));
    const StreetMapLayerAreaPtr layer =
        areaLayer("fillColor = \"red\" borderColor = \"black\" borderWidth = \"1\" shadowColor = \"blue\" "
                  "shadowOffsetX = \"3\" shadowOffsetY = \"3\" shadowShiftGeometry = \"true\"");
    layer->paintPass2(context, engine, view, 0);
    const std::vector<std::string> quads = {
        "a 10 90 40 90 37 87 7 87 ", "a 40 90 40 60 37 57 37 87 ", "a 40 60 10 60 7 57 37 57 ", "a 10 60 10 90 7 87 7 57 "};
    std::vector<std::string> expected = {"renderGeometry(a 7 87 37 87 37 57 7 57 )"};
    for (const std::string& q : quads) {
        expected.push_back("renderGeometry(" + q + ")");
        expected.push_back("renderGeometryOutline(" + q + ")");
    }
    expected.push_back(std::string("renderGeometryOutline(") + kLeft + ")");
    EXPECT_EQ(engine->lines(), expected);
    const auto& calls = engine->calls();
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[1].state.text().substr(0, 14), "color=0,0,1,1 ");
    EXPECT_EQ(calls[9].state.text().substr(0, 14), "color=0,0,0,1 ");
    layer->removeAllMapLayerChangedListeners();
}

// A symbol area is never filled or outlined; its circle (size 10) is drawn in paintEnd at the
// label centre, its box (centre - 5, size + 1) reserved against labels. The second area carries
// its own centre (20, 30) -> screen (20, 70); the third a foreign value there, replaced by the
// computed centre and cached in a property set of its own.
TEST_F(AreaLayerTest, SymbolAtTheLabelCentre) {
    add(FeatureBuilder::area({{10, 10}, {40, 10}, {40, 40}, {10, 40}}).type("area").id(1));
    add(FeatureBuilder::area({{100, 10}, {160, 10}, {160, 40}, {100, 40}})
            .type("area")
            .id(2)
            .property(".center", lang::ObjectPtr(new geo::DoublePoint(120, 30))));
    add(FeatureBuilder::area({{100, 50}, {140, 50}, {140, 90}, {100, 90}}).type("area").id(3).property(".center", "x"));
    const StreetMapLayerAreaPtr layer = areaLayer(
        "fillColor = \"green\" borderColor = \"black\" symbol = { type = \"circle\" fillColor = \"red\" size = \"10\" }");
    layer->paintPass1(context, engine, view, 0);
    layer->paintPass2(context, engine, view, 0);
    EXPECT_TRUE(engine->lines().empty());
    layer->paintEnd(context, engine, view);
    std::vector<std::string> circles = engine->lines();
    std::sort(circles.begin(), circles.end());
    // Centres (25, 75), (120, 70) and (120, 30).
    EXPECT_EQ(circles, (std::vector<std::string>{"renderFilledEllipse(115,25,10,10)", "renderFilledEllipse(115,65,10,10)",
                                                 "renderFilledEllipse(20,70,10,10)"}));
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    layer->prepareLabels(context, engine, view, matcher);
    std::vector<std::string> boxes;
    for (std::int32_t i = 0; i < matcher->constraints->size; ++i) {
        boxes.push_back((*matcher->constraints->array)[i]->toString()->toUTF8());
    }
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<std::string>{"115,25 126 36\n", "115,65 126 76\n", "20,70 31 81\n"}));
    // The computed centres are cached as points; the given one is kept.
    for (std::int32_t i = 0; i < layer->features->size; ++i) {
        const feature::FeaturePtr f((*layer->features->array)[i]);
        const lang::ObjectPtr c = f->getProperties()->getProperty(StreetMapLayerArea::PROPERTY_CENTER());
        ASSERT_TRUE(geo::DoublePoint::classInfo()->isInstance(c)) << f->id;
        const geo::DoublePointPtr p(c);
        const double expectedY = f->id == 1 ? 25 : f->id == 2 ? 30 : 70;
        EXPECT_EQ(p->y, expectedY) << f->id;
    }
    layer->removeAllMapLayerChangedListeners();
}

TEST_F(AreaLayerTest, LabelCentreOfAFeatureWithTheSharedEmptySet) {
    const feature::FeaturePtr f = FeatureBuilder::area({{0, 0}, {10, 0}, {10, 4}, {0, 4}}).build();
    const feature::props::PropertySetPtr shared = f->getProperties();
    const StreetMapLayerAreaPtr layer(new StreetMapLayerArea());
    const geo::DoublePointPtr c = layer->getLabelCenter(f);
    EXPECT_EQ(c->x, 5);
    EXPECT_EQ(c->y, 2);
    EXPECT_NE(f->getProperties().get(), shared.get());
    EXPECT_EQ(layer->getLabelCenter(f).get(), c.get());
}

namespace {

// Records the texts of createLabels in call order.
class TextLog;
using TextLogPtr = lang::TypedPtr<TextLog, labeling::LabelGeneratorPtr>;
class TextLog : public lang::Extends<TextLog, labeling::LabelGenerator> {
    TOLV_CLASS(TextLog, "velmo.test.TextLog", None)
public:
    TextLog() = default;
    TextLog(const TextLog&) = delete;
    void createLabels(const render::RenderContextPtr&, const render::RenderEnginePtr&,
                      const com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr&,
                      const geo::DoubleGeometryPtr& g, const lang::StringPtr& text, double size) override {
        texts.push_back(std::string(text->toUTF8()) + " " + g->toString()->toUTF8() + velmo::test::runtimeDouble(size));
    }
    labeling::LabelPtr nextLabel(const labeling::LabelPtr&) override { return labeling::LabelPtr(); }
    void finish() override {}
    std::vector<std::string> texts;
};

}  // namespace

// The default label order is the largest box first; the size is the larger side in pixels.
// labelCenter labels the centre point.
TEST_F(AreaLayerTest, LabelsLargestFirst) {
    add(FeatureBuilder::area({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).type("area").id(1).property("name", "small"));
    add(FeatureBuilder::area({{20, 0}, {80, 0}, {80, 40}, {20, 40}}).type("area").id(2).property("name", "large"));
    add(FeatureBuilder::area({{100, 0}, {130, 0}, {130, 20}, {100, 20}}).type("area").id(3).property("name", "middle"));
    const StreetMapLayerAreaPtr layer = areaLayer("fillColor = \"green\" labelCenter = \"true\"");
    const TextLogPtr log(new TextLog());
    layer->addLabelGenerator(lang::String::fromUTF8("${name}"), log);
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    layer->createLabels(context, engine, view, matcher);
    EXPECT_EQ(log->texts, (std::vector<std::string>{"large 50 80 60", "middle 115 90 30", "small 5 95 10"}));
    EXPECT_EQ(layer->labelFeatures->size, 0);
    layer->removeAllMapLayerChangedListeners();
}

TEST(BoundingBoxComparatorTest, LargerBoxFirst) {
    const lang::TypedPtr<BoundingBoxComparator, lang::ObjectPtr> c(new BoundingBoxComparator());
    const feature::FeaturePtr big = FeatureBuilder::area({{0, 0}, {10, 0}, {10, 10}}).build();
    const feature::FeaturePtr flat = FeatureBuilder::area({{0, 0}, {50, 0}, {50, 1}}).build();
    const feature::FeaturePtr same = FeatureBuilder::line({{5, 5}, {15, 15}}).build();
    EXPECT_EQ(c->compare(big, flat), -1);
    EXPECT_EQ(c->compare(flat, big), 1);
    EXPECT_EQ(c->compare(big, same), 0);
}

// The square (10, 60) .. (40, 90) on screen, filled, border width 1. Tolerance 1: inside hits;
// tolerance 5: deep inside misses, within 5 of the outline hits. A feature hit by both tests once.
TEST_F(AreaLayerTest, HitTestsByToleranceAndBorder) {
    add(FeatureBuilder::area({{10, 10}, {40, 10}, {40, 40}, {10, 40}}).type("area").id(1));
    const StreetMapLayerAreaPtr layer = areaLayer("fillColor = \"green\" borderColor = \"black\" borderWidth = \"1\"");
    struct Case {
        double x, y, tolerance;
        bool hit;
    };
    const Case cases[] = {
        {25, 75, 1.0, true},   // inside
        {25, 75, 5.0, false},  // deep inside, 15 from the outline
        {14, 75, 5.0, true},   // 4 from the left edge
        {15, 75, 5.0, false},  // exactly 5: not less than the tolerance, and beyond the border width
        {9.5, 75, 1.0, true},  // outside, within the border width
        {8.5, 75, 1.0, false},
        {10, 75, 1.0, true},   // on the edge: both tests, listed once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " tolerance " + std::to_string(c.tolerance));
        const feature::FeatureEnumerationPtr hits = layer->getFeaturesAt(context, engine, view, c.x, c.y, c.tolerance);
        std::int32_t n = 0;
        for (feature::FeaturePtr f = hits.isNull() ? feature::FeaturePtr() : hits->nextFeature(); !f.isNull();
             f = hits->nextFeature()) {
            ++n;
        }
        EXPECT_EQ(n, c.hit ? 1 : 0);
        EXPECT_EQ(layer->getFeatureAt(context, engine, view, c.x, c.y, c.tolerance).isNull(), !c.hit);
    }
    layer->removeAllMapLayerChangedListeners();
}

// zLevel 10 m at 1 px per metre around the fills on a three-dimensional engine; 0 never calls.
TEST_F(AreaLayerTest, ZLevelAroundTheFills) {
    add(FeatureBuilder::area({{10, 10}, {40, 10}, {40, 40}, {10, 40}}).type("area"));
    for (const char* z : {"10", "0"}) {
        SCOPED_TRACE(z);
        const velmo::test::ExtendedRecordingEnginePtr e(new velmo::test::ExtendedRecordingEngine());
        const StreetMapLayerAreaPtr layer = areaLayer(std::string("fillColor = \"green\" zLevel = \"") + z + "\"");
        layer->paintPass2(context, e, view, 0);
        const std::vector<std::string> expected =
            std::string(z) == "0" ? std::vector<std::string>{std::string("renderGeometry(") + kLeft + ")"}
                                  : std::vector<std::string>{"setZLevel(10)", std::string("renderGeometry(") + kLeft + ")",
                                                             "setZLevel(0)"};
        EXPECT_EQ(e->lines(), expected);
        layer->removeAllMapLayerChangedListeners();
    }
}

TEST_F(AreaLayerTest, BeforeTheStyleSetUpNothing) {
    const StreetMapLayerAreaPtr layer(new StreetMapLayerArea());
    EXPECT_EQ(layer->computeClipMargin(view), 50.0);
    EXPECT_TRUE(layer->getFeatureAt(context, engine, view, 25, 75, 1).isNull());
    layer->paintPass2(context, engine, view, 0);
    layer->paintEnd(context, engine, view);
    EXPECT_TRUE(engine->lines().empty());
}
