// The statistics, compass, text, icon and background overlays, on the call texts of the
// recording engine (ascent 10, descent 2, 7 pixels per character).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/SdfValues.h"
#include "tests/toolkit/layout/street/top/OverlayView.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/top/CompassLayer.h"
#include "toolkit/layout/street/top/IconLayer.h"
#include "toolkit/layout/street/top/MapBackground.h"
#include "toolkit/layout/street/top/StatisticsLayer.h"
#include "toolkit/layout/street/top/TextLayer.h"
#include "toolkit/layout/street/transform/MercatorTransformation.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace lang = tolv::base::java::lang;
namespace geo = com::kest::map::tarnel::geo;
namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace top = com::kest::map::tarnel::layout::street::top;
using com::kest::map::tarnel::render::RenderContextPtr;
using com::kest::map::tarnel::util::locator::FileResourceLocator;
using com::kest::map::tarnel::util::locator::FileResourceLocatorPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::OverlayView;
using velmo::test::parsedText;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;

namespace {

template <class Layer>
lang::TypedPtr<Layer, com::kest::map::tarnel::layout::street::MapLayerPtr> configured(
    const std::string& settings, const StreamLocatorPtr& locator = StreamLocatorPtr()) {
    const lang::TypedPtr<Layer, com::kest::map::tarnel::layout::street::MapLayerPtr> layer(new Layer());
    layer->init(parsedText(settings), locator);
    return layer;
}

// A view whose figures are set by hand.
void setFigures(OverlayView& v) {
    v.view->ppu = 2.5;
    v.view->size = 0.125;
    v.view->position->x = 13.25;
    v.view->position->y = -7.5;
    v.view->sourceRegion->clear();
    v.view->sourceRegion->add(1, 2, 3, 4);
}

}  // namespace

// Lines one step (ascent + descent + 5 = 17) apart from the baseline 20; "Meter: " is the view
// width in whole metres written in kilometres: 480 / 0.12 = 4000 m.
TEST(StatisticsLayerTest, SevenLinesOfTheView) {
    OverlayView v(480, 200, 0.12);
    setFigures(v);
    configured<top::StatisticsLayer>("")->paintOverFrame(RenderContextPtr(), v.engine, v.view);
    EXPECT_EQ(v.engine->lines(), (std::vector<std::string>{
                                     "renderString(PPU: 2.5,10,20)",
                                     "renderString(Size: 0.125,10,37)",
                                     "renderString(PPM: 0.12,10,54)",
                                     "renderString(Meter: 4,10,71)",
                                     "renderString(CenterX: 13.25,10,88)",
                                     "renderString(CenterY: -7.5,10,105)",
                                     "renderString(BoundingBox: 1, 2, 3, 4,10,122)",
                                 }));
    // The engine's transformation is left as it is.
    ASSERT_FALSE(v.engine->calls().empty());
    EXPECT_TRUE(v.engine->calls()[0].state.hasTransformation);
    EXPECT_EQ(v.engine->calls()[0].state.font, "Arial-0-10");
}

TEST(StatisticsLayerTest, HaloColoursAndTheMeterOfAnUnmeasurableView) {
    for (double ppm : {0.0, -1.0, -2.0}) {
        SCOPED_TRACE(ppm);
        OverlayView v(480, 200, ppm);
        setFigures(v);
        configured<top::StatisticsLayer>("textColor = \"blue\" textBorderColor = \"yellow\"")
            ->paintOverFrame(RenderContextPtr(), v.engine, v.view);
        const auto& calls = v.engine->calls();
        ASSERT_EQ(calls.size(), 14u);
        EXPECT_EQ(calls[6].line(), "renderStringBorder(Meter: 0,10,71)");
        EXPECT_EQ(calls[7].line(), "renderString(Meter: 0,10,71)");
        EXPECT_EQ(calls[6].state.text().substr(0, 14), "color=1,1,0,1 ");
        EXPECT_EQ(calls[7].state.text().substr(0, 14), "color=0,0,1,1 ");
    }
}

namespace {

struct CompassCase {
    double placement[6];  // cx, cy, rotation, scale, reference x, reference y
    double matrix[6];     // m0 .. m5
};

// Printed by tools/AffineTransformOracle.java under OpenJDK 17 (headless): java.awt.geom.AffineTransform
// translate (cx, cy) . rotate (r) . scale (s) . translate (-reference).
const CompassCase kCompassCases[] = {
    {{295.0, 25.0, 0.02, 32.0, 0.5, 0.5}, {31.993600213330488, -0.6399573341866586, 279.32317856042806, 0.6399573341866586, 31.993600213330488, 8.683221226241425}},
    {{295.0, 25.0, 1.0, 32.0, 0.5, 0.5}, {17.289673787780472, -26.927071513852688, 299.8186988630361, 26.927071513852688, 17.289673787780472, 2.8916273491834197}},
    {{40.0, 175.0, 4.5, 80.0, 0.5, 0.5}, {-16.863663954462375, 78.20240941320776, 9.330627270627307, -78.20240941320776, -16.863663954462375, 222.53303668383506}},
    {{295.0, 25.0, 6.263185307179587, 32.0, 0.5, 0.5}, {31.993600213330488, 0.6399573341866527, 278.6832212262414, -0.6399573341866527, 31.993600213330488, 9.323178560428083}},
};

StreamLocatorPtr svgFiles() {
    return FileResourceLocatorPtr(new FileResourceLocator(lang::String::fromUTF8(VELMO_SVG_DATA_DIR)));
}

top::CompassLayerPtr compass(const std::string& settings) {
    return configured<top::CompassLayer>("file = \"compass.svg\" " + settings, svgFiles());
}

std::vector<double> matrixOf(const top::CompassLayerPtr& c) {
    const geo::AffineMatrix& m = *c->matrix;
    return {m.m0, m.m1, m.m2, m.m3, m.m4, m.m5};
}

}  // namespace

// compass.svg is 64 x 64; the reader normalises it to 1 x 1 with the reference point at (0.5, 0.5).
TEST(CompassLayerTest, MatrixAgainstTheIndependentComposition) {
    struct Placement {
        const char* settings;
        double rotation;
        const CompassCase& expected;
    };
    const Placement cases[] = {
        {"", 0.02, kCompassCases[0]},
        {"", 1.0, kCompassCases[1]},
        {"marginX = \"40\" marginY = \"-25\" size = \"80\"", 4.5, kCompassCases[2]},
        {"showIfNorth = \"false\"", 2 * std::numbers::pi - 0.02, kCompassCases[3]},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.rotation);
        OverlayView v(320, 200, 1.0);
        v.view->rotation = c.rotation;
        const top::CompassLayerPtr layer = compass(c.settings);
        layer->paintOverFrame(RenderContextPtr(), v.engine, v.view);
        const std::vector<double> got = matrixOf(layer);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], c.expected.matrix[i], 1e-12 * (1 + std::fabs(c.expected.matrix[i])));
        ASSERT_FALSE(v.engine->calls().empty());
        for (const auto& call : v.engine->calls()) EXPECT_FALSE(call.state.hasTransformation);
        EXPECT_EQ(v.engine->getTransformation(), v.kept);
    }
}

// Unrotated by hand: the 64-unit square (1 x 1 once read) is scaled by 32, so 32 pixels wide, its
// centre 25 pixels left of the right edge and 25 below the top: m = (32, 0, 295 - 16; 0, 32, 25 - 16).
TEST(CompassLayerTest, DefaultPlacementAndSize) {
    OverlayView v(320, 200, 1.0);
    const top::CompassLayerPtr layer = compass("");
    layer->paintOverFrame(RenderContextPtr(), v.engine, v.view);
    EXPECT_EQ(matrixOf(layer), (std::vector<double>{32, 0, 279, 0, 32, 9}));
    EXPECT_FALSE(v.engine->calls().empty());
}

TEST(CompassLayerTest, HiddenWhileNorthOnlyWhenAsked) {
    struct Case {
        const char* settings;
        double rotation;
        bool drawn;
    };
    const Case cases[] = {
        {"showIfNorth = \"false\"", 0.0, false},
        {"showIfNorth = \"false\"", 0.005, false},
        {"showIfNorth = \"false\"", 2 * std::numbers::pi - 0.005, false},
        {"showIfNorth = \"false\"", 0.02, true},
        {"showIfNorth = \"false\"", 2 * std::numbers::pi - 0.02, true},
        {"", 0.0, true},
        {"", 0.005, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " " + std::to_string(c.rotation));
        OverlayView v(320, 200, 1.0);
        v.view->rotation = c.rotation;
        compass(c.settings)->paintOverFrame(RenderContextPtr(), v.engine, v.view);
        EXPECT_EQ(!v.engine->calls().empty(), c.drawn);
        EXPECT_EQ(v.engine->getTransformation(), v.kept);
    }
}

TEST(CompassLayerTest, ADrawingWithoutExtentDrawsNothingAndReservesNothing) {
    OverlayView v(320, 200, 1.0);
    const top::CompassLayerPtr layer(new top::CompassLayer());
    layer->paintOverFrame(RenderContextPtr(), v.engine, v.view);
    EXPECT_TRUE(v.engine->calls().empty());
    layer->image = com::kest::map::tarnel::layout::svg::SVGImagePtr(new com::kest::map::tarnel::layout::svg::SVGImage());
    layer->image->setBoundingBox(0, 0, 0, 0);
    layer->paintOverFrame(RenderContextPtr(), v.engine, v.view);
    EXPECT_TRUE(v.engine->calls().empty());
    EXPECT_EQ(v.engine->getTransformation(), v.kept);
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    compass("")->prepareLabels(RenderContextPtr(), v.engine, v.view, matcher);
    EXPECT_EQ(matcher->constraints->size, 0);
}

namespace {
const char* kFont = "font = \"Arial,10\" ";
}  // namespace

// The box of a block of lines at margin 5: step 10 + 2 + 5 = 17, width widest * 7 + 10, height
// lines * 17. Line k has its baseline at posY + 2.5 + 10 + 17 k and starts at posX + 5.
TEST(TextLayerTest, LinesBoxAndColours) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // a, backslash, n, b in the configuration text.
        {"a\\\\nb", {"renderFilledRectangle(20,30,17,34)", "renderRectangle(20,30,17,34)",
                    "renderStringBorder(a,25,42.5)", "renderString(a,25,42.5)",
                    "renderStringBorder(b,25,59.5)", "renderString(b,25,59.5)"}},
        // An empty middle line is no line.
        {"one\\\\n\\\\nthree", {"renderFilledRectangle(20,30,45,34)", "renderRectangle(20,30,45,34)",
                                "renderStringBorder(one,25,42.5)", "renderString(one,25,42.5)",
                                "renderStringBorder(three,25,59.5)", "renderString(three,25,59.5)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OverlayView v(320, 200, 1.0);
        configured<top::TextLayer>(std::string(kFont) + "text = \"" + c.text +
                                   "\" posX = \"20\" posY = \"30\" fillColor = \"yellow\" borderColor = \"black\"")
            ->paintOverFrame(RenderContextPtr(), v.engine, v.view);
        EXPECT_EQ(v.engine->lines(), c.lines);
        // Drawn with the engine's own transformation.
        ASSERT_FALSE(v.engine->calls().empty());
        EXPECT_TRUE(v.engine->calls()[0].state.hasTransformation);
    }
}

TEST(TextLayerTest, ShadowOffsetsAndNoHalo) {
    OverlayView v(320, 200, 1.0);
    configured<top::TextLayer>(std::string(kFont) +
                               "text = \"ab\" textBorderColor = \"no\" textShadowColor = \"red\" "
                               "textShadowXOffset = \"2\" textShadowYOffset = \"-1\" textMargin = \"0\"")
        ->paintOverFrame(RenderContextPtr(), v.engine, v.view);
    const auto& calls = v.engine->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].line(), "renderString(ab,2,9)");
    EXPECT_EQ(calls[0].state.text().substr(0, 14), "color=1,0,0,1 ");
    EXPECT_EQ(calls[1].line(), "renderString(ab,0,10)");
    EXPECT_EQ(calls[1].state.text().substr(0, 14), "color=0,0,0,1 ");
}

TEST(TextLayerTest, ReservedAreaIsTheConfiguredOneAndRequiredKeysFail) {
    OverlayView v(320, 200, 1.0);
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    configured<top::TextLayer>(std::string(kFont) +
                               "text = \"a long text\" posX = \"100\" freeX = \"5\" freeY = \"6\" freeDX = \"7\" "
                               "freeDY = \"8\"")
        ->prepareLabels(RenderContextPtr(), v.engine, v.view, matcher);
    ASSERT_EQ(matcher->constraints->size, 1);
    EXPECT_EQ(std::string((*matcher->constraints->array)[0]->toString()->toUTF8()), "5,6 12 14\n");

    const std::string noText = velmo::test::failureOf<lang::ExceptionPtr>([&] { configured<top::TextLayer>(kFont); });
    EXPECT_NE(noText, "<no exception>");
    EXPECT_NE(noText.find("text"), std::string::npos) << noText;
    const std::string noFont =
        velmo::test::failureOf<lang::ExceptionPtr>([&] { configured<top::TextLayer>("text = \"a\""); });
    EXPECT_NE(noFont, "<no exception>");
}

// The symbol's position from the margins, whatever its size: compared with the same painter
// drawing at the point worked out by hand.
TEST(IconLayerTest, MarginsFromTheNearOrFarEdge) {
    struct Case {
        const char* margins;
        const char* size;
        double x, y;
    };
    const Case cases[] = {
        {"horizontalMargin = \"-10\" verticalMargin = \"10\"", "10", 310, 10},
        {"horizontalMargin = \"-10\" verticalMargin = \"10\"", "40", 310, 10},
        {"horizontalMargin = \"10\" verticalMargin = \"-10\"", "10", 10, 190},
        {"", "10", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.margins) + " size " + c.size);
        OverlayView v(320, 200, 1.0);
        const top::IconLayerPtr layer = configured<top::IconLayer>(
            std::string(c.margins) + " symbol = { type = \"circle\" fillColor = \"red\" size = \"" + c.size + "\" }");
        layer->paintOverFrame(RenderContextPtr(), v.engine, v.view);
        const RecordingRenderEnginePtr direct(new RecordingRenderEngine());
        direct->setTransformation(v.kept);
        ASSERT_FALSE(layer->style->painter.isNull());
        layer->style->painter->paint(RenderContextPtr(), direct, {}, c.x, c.y, std::stod(c.size), 0.0);
        EXPECT_EQ(v.engine->lines(), direct->lines());
        EXPECT_FALSE(v.engine->calls().empty());
        const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
        layer->prepareLabels(RenderContextPtr(), v.engine, v.view, matcher);
        EXPECT_EQ(matcher->constraints->size, 0);
        layer->removeAllMapLayerChangedListeners();
    }
}

TEST(IconLayerTest, WithoutSymbolNothingIsDrawn) {
    OverlayView v(320, 200, 1.0);
    const top::IconLayerPtr layer = configured<top::IconLayer>("horizontalMargin = \"5\"");
    layer->prepareLoad(v.view);
    layer->paintOverFrame(RenderContextPtr(), v.engine, v.view);
    EXPECT_TRUE(v.engine->calls().empty());
    layer->removeAllMapLayerChangedListeners();
}

// A Mercator view of the whole width, 360 x 480 pixels at one pixel per degree: the band of the
// projection's latitude limits is 360 pixels high, centred, (0, 60) to (360, 420), within the
// rounding of the limit (85.0511 degrees) to a few hundred-thousandths of a pixel.
TEST(MapBackgroundTest, FillsTheValidAreaOfAMercatorView) {
    using com::kest::map::tarnel::layout::street::transform::MercatorTransformation;
    const com::kest::map::tarnel::layout::street::transform::MercatorTransformationPtr view(new MercatorTransformation());
    view->setOutput(0, 0, 360, 480);
    view->setView(0, 0, 360);
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const top::MapBackgroundPtr layer = configured<top::MapBackground>("color = \"green\"");
    layer->paintStart(RenderContextPtr(), engine, view);
    layer->paintStart(RenderContextPtr(), engine, view);
    const auto& calls = engine->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "renderGeometry");
    EXPECT_EQ(calls[0].state.text().substr(0, 14), "color=0,1,0,1 ");
    // Emptied before each frame: the second frame's geometry is the first one's.
    EXPECT_EQ(calls[1].text, calls[0].text);
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    box->clear();
    layer->geometry->extendBoundingBox(box);
    EXPECT_NEAR(box->x, 0, 1e-4);
    EXPECT_NEAR(box->y, 60, 1e-4);
    EXPECT_NEAR(box->width, 360, 1e-4);
    EXPECT_NEAR(box->height, 360, 1e-4);
}

TEST(MapBackgroundTest, ColourIsRequired) {
    EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([] { configured<top::MapBackground>(""); }),
              "<no exception>");
}
