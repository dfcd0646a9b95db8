#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/SdfValues.h"
#include "tests/toolkit/layout/street/top/OverlayView.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/top/ScaleBarLayer.h"

namespace lang = tolv::base::java::lang;
namespace labeling = com::kest::map::tarnel::layout::labeling;
using com::kest::map::tarnel::layout::street::top::ScaleBarLayer;
using com::kest::map::tarnel::layout::street::top::ScaleBarLayerPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::OverlayView;
using velmo::test::parsedText;

namespace {

// The recording engine's metrics: ascent 10, 7 pixels per character.
ScaleBarLayerPtr configured(const std::string& settings) {
    const ScaleBarLayerPtr layer(new ScaleBarLayer());
    layer->init(parsedText(settings), StreamLocatorPtr());
    return layer;
}

std::vector<std::string> painted(const ScaleBarLayerPtr& layer, OverlayView& v) {
    layer->paintOverFrame(com::kest::map::tarnel::render::RenderContextPtr(), v.engine, v.view);
    return v.engine->lines();
}

// The bar of the default style (left, bottom, indents 10, height 6) on a view 200 high: the four
// segments, the outline, the ticks and the centred text with its halo.
std::vector<std::string> defaultBar(double x0, double q, const std::string& label) {
    const double y0 = 200 - (10 + 6);
    const double w = 4 * q;
    const double x = x0 + (w - 7.0 * static_cast<double>(label.size())) * 0.5;
    auto n = [](double d) { return velmo::test::runtimeDouble(d); };
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) {
        out.push_back("renderFilledRectangle(" + n(x0 + i * q) + "," + n(y0) + "," + n(q) + ",6)");
    }
    out.push_back("renderRectangle(" + n(x0) + "," + n(y0) + "," + n(w) + ",6)");
    out.push_back("renderLine(" + n(x0) + "," + n(y0) + "," + n(x0) + "," + n(y0 - 6) + ")");
    out.push_back("renderLine(" + n(x0 + w) + "," + n(y0) + "," + n(x0 + w) + "," + n(y0 - 6) + ")");
    out.push_back("renderStringBorder(" + label + "," + n(x) + "," + n(y0 - 2) + ")");
    out.push_back("renderString(" + label + "," + n(x) + "," + n(y0 - 2) + ")");
    return out;
}

}  // namespace

// Round lengths and texts worked by hand (the yard and foot cases just below and above a tenth
// of a mile, 176 yd and 528 ft): M = longest bar / pixels per metre, n the nice number, q the
// segment length L * p / 4 rounded down.
TEST(ScaleBarLayerTest, RoundLengthTextAndSegmentsByUnit) {
    struct Case {
        const char* settings;
        double viewWidth;
        double pixelsPerMeter;
        const char* label;
        double q;
    };
    const Case cases[] = {
        // M = 200 / 0.8 = 250 m, n = 200, q = 200 * 0.8 / 4.
        {"", 320, 0.8, "200m", 40},
        // 200 px is more than 50 % of 150 px: the longest bar is 75 px, n = 50.
        {"maxHorizontalRatio = \"50\"", 150, 1.0, "50m", 12},
        {"", 400, 0.2, "1km", 50},
        {"", 400, 1000.0, "20cm", 50},
        {"", 400, 40000.0, "5mm", 50},
        // 175 yd: n = 100 yd = 91.44 m, q = 91.44 * 200 / (175 * 0.9144) / 4 = 28.57.
        {"units = \"imperial\"", 400, 200 / (175 * 0.9144), "100yd", 28},
        {"units = \"imperial-yard\"", 400, 200 / (177 * 0.9144), "0.1mi", 49},
        {"units = \"imperial-foot\"", 400, 200 / (527 * 0.3048), "500ft", 47},
        {"units = \"imperial-foot\"", 400, 200 / (529 * 0.3048), "0.1mi", 49},
        // 1.2 mi, 2.4 mi, 0.7 mi: n = 1, 2, 0.5; q = n / M * 200 / 4.
        {"units = \"imperial\"", 400, 200 / (1.2 * 1609.344), "1mi", 41},
        {"units = \"imperial\"", 400, 200 / (2.4 * 1609.344), "2mi", 41},
        {"units = \"imperial\"", 400, 200 / (0.7 * 1609.344), "0.5mi", 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OverlayView v(c.viewWidth, 200, c.pixelsPerMeter);
        EXPECT_EQ(painted(configured(c.settings), v), defaultBar(10, c.q, c.label));
    }
}

TEST(ScaleBarLayerTest, ColoursAndScreenPixels) {
    OverlayView v(320, 200, 0.8);
    painted(configured("textShadowColor = \"red\""), v);
    const auto& calls = v.engine->calls();
    ASSERT_EQ(calls.size(), 10u);
    const char* colours[] = {"0,0,0,1", "1,1,1,1", "0,0,0,1", "1,1,1,1", "0,0,0,1",
                             "0,0,0,1", "0,0,0,1", "1,1,1,1", "1,0,0,1", "0,0,0,1"};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].lineWithState());
        EXPECT_EQ(calls[i].state.text().rfind("color=" + std::string(colours[i]) + " font=Arial-0-10", 0), 0u);
        EXPECT_FALSE(calls[i].state.hasTransformation);
    }
    EXPECT_EQ(calls[4].state.polylineWidth, 1.0);
    // The shadow one pixel right and down of the text.
    EXPECT_EQ(calls[8].line(), "renderString(200m,77,183)");
    EXPECT_EQ(calls[9].line(), "renderString(200m,76,182)");
    EXPECT_EQ(v.engine->getTransformation(), v.kept);
}

TEST(ScaleBarLayerTest, NothingWithoutAMeasurableScaleOrBelowAMillimetre) {
    const double values[] = {0.0, -1.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 400000.0};
    for (double p : values) {
        SCOPED_TRACE(p);
        OverlayView v(400, 200, p);
        EXPECT_TRUE(painted(configured(""), v).empty());
        EXPECT_EQ(v.engine->getTransformation(), v.kept);
    }
}

// At absurd scales the round number outgrows the int of the text: no bar rather than one that
// reads 2147483647km. By hand: 200 px over 2.5e12 m gives n = 2e12 m, 2e9 km, which still fits
// (q = 2e12 * 8e-11 / 4 = 40); over 6e12 m n = 5e12 m, 5e9 km, which does not; in miles the
// same at 2e9 and 5e9 mi.
TEST(ScaleBarLayerTest, NothingWhenTheRoundLengthOutgrowsItsText) {
    {
        OverlayView v(400, 200, 200 / 2.5e12);
        EXPECT_EQ(painted(configured(""), v), defaultBar(10, 40, "2000000000km"));
    }
    {
        OverlayView v(400, 200, 200 / (3e9 * 1609.344));
        EXPECT_EQ(painted(configured("units = \"imperial\""), v), defaultBar(10, 33, "2000000000mi"));
    }
    for (const auto& [settings, p] : {std::pair<std::string, double>{"", 200 / 6e12},
                                      {"", 1e-300},
                                      {"units = \"imperial\"", 200 / (6e9 * 1609.344)},
                                      {"units = \"imperial-foot\"", 1e-300}}) {
        SCOPED_TRACE(settings + " " + std::to_string(p));
        OverlayView v(400, 200, p);
        EXPECT_TRUE(painted(configured(settings), v).empty());
        EXPECT_EQ(v.engine->getTransformation(), v.kept);
    }
}

TEST(ScaleBarLayerTest, AnchorsIndentsAndWordKeys) {
    struct Case {
        const char* first;
        const char* second;
        double x0, y0;
    };
    // A 160 px bar (q = 40) on 320 x 200; the top anchor adds the ascent 10.
    const Case cases[] = {
        {"horizontalAnchor = \"center\" horizontalIndent = \"33\"", "", 80, 184},
        {"horizontalAnchor = \"right\"", "", 150, 184},
        {"horizontalAnchor = \"right\"", "horizontalAnchor = \"middle\"", 150, 184},
        {"horizontalAnchor = \"right\"", "horizontalAnchor = \"Left\"", 150, 184},
        {"verticalAnchor = \"top\"", "", 10, 20},
        {"verticalAnchor = \"center\" verticalIndent = \"33\"", "", 10, 100},
        {"verticalAnchor = \"top\"", "verticalAnchor = \"bottom\"", 10, 184},
        {"horizontalIndent = \"20\" verticalIndent = \"4\"", "", 20, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        const ScaleBarLayerPtr layer = configured(c.first);
        layer->init(parsedText(c.second), StreamLocatorPtr());
        OverlayView v(320, 200, 0.8);
        const auto lines = painted(layer, v);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "renderFilledRectangle(" + velmo::test::runtimeDouble(c.x0) + "," +
                                velmo::test::runtimeDouble(c.y0) + ",40,6)");
    }
}

TEST(ScaleBarLayerTest, SettersTakeEffectAtTheNextPaint) {
    const ScaleBarLayerPtr layer = configured("");
    layer->setUnits(2);
    layer->setHorizontalIndent(30);
    layer->setVerticalIndent(0);
    OverlayView v(400, 200, 200 / (527 * 0.3048));
    const auto lines = painted(layer, v);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "renderFilledRectangle(30,194,47,6)");
    EXPECT_EQ(lines[8].substr(0, 19), "renderString(500ft,");
}

// The strips of the longest allowed bar whatever the scale: the bar and the text band from a + 3
// to 3 pixels above it (the text's baseline is 2 pixels above the bar).
TEST(ScaleBarLayerTest, ReservesTheLongestBarAndTheTextStrip) {
    struct Case {
        const char* settings;
        double viewWidth, pixelsPerMeter;
        const char* bar;
        const char* strip;
    };
    const Case cases[] = {
        {"", 320, 0.8, "10,184 210 190\n", "10,171 210 181\n"},
        {"", 320, 0.0, "10,184 210 190\n", "10,171 210 181\n"},
        {"maxHorizontalRatio = \"50\"", 150, 1.0, "10,184 85 190\n", "10,171 85 181\n"},
        {"verticalAnchor = \"top\" horizontalAnchor = \"right\"", 320, 0.8, "110,20 310 26\n", "110,7 310 17\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        OverlayView v(c.viewWidth, 200, c.pixelsPerMeter);
        const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
        configured(c.settings)->prepareLabels(com::kest::map::tarnel::render::RenderContextPtr(), v.engine, v.view,
                                              matcher);
        ASSERT_EQ(matcher->constraints->size, 2);
        EXPECT_EQ(std::string((*matcher->constraints->array)[0]->toString()->toUTF8()), c.bar);
        EXPECT_EQ(std::string((*matcher->constraints->array)[1]->toString()->toUTF8()), c.strip);
        EXPECT_TRUE(v.engine->calls().empty());
    }
}
