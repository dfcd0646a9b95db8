#include "toolkit/layout/labeling/floatline/LineLabelGeneratorFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/LabelingFixtures.h"
#include "support/RecordingRenderEngine.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/PerspectiveMatrix.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace floatline = labeling::floatline;
namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using floatline::FloatLineLabel;
using floatline::FloatLineLabelPtr;
using floatline::LineLabelGeneratorFloat;
using floatline::LineLabelGeneratorFloatPtr;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;
using velmo::test::parsedText;
using velmo::test::str;

// The recording engine's metrics: ascent 10, descent 2, 7 px per character. A character centred
// on (cx, cy) along the direction (dx, dy) starts its baseline at
// (cx - 3.5 dx - 4 dy, cy - 3.5 dy + 4 dx); its box is the 10 px square around the centre.
namespace {

using Points = std::vector<std::pair<double, double>>;

LineLabelGeneratorFloatPtr configured(const std::string& extra) {
    return velmo::test::configuredGenerator<LineLabelGeneratorFloat>(extra);
}

DoubleGeometryPtr lines(const std::vector<Points>& parts) { return velmo::test::lineParts(parts); }

const RecordingRenderEnginePtr& engine() {
    static const RecordingRenderEnginePtr e(new RecordingRenderEngine());
    return e;
}

FloatLineLabelPtr firstLabel(const LineLabelGeneratorFloatPtr& g, const DoubleGeometryPtr& geometry, const char* text,
                             const labeling::LabelPtr& reuse = {}) {
    g->startLabels(render::RenderContextPtr(), engine(), geometry, str(text), g->fontList->getFont(0, {}));
    return FloatLineLabelPtr(g->nextLabel(reuse));
}

// Baseline origins of the characters, rounded to 1e-9.
Points origins(const FloatLineLabelPtr& l) {
    Points out;
    for (std::int32_t i = 0; i < l->chars->length; ++i) {
        out.emplace_back(std::round((*l->x)[i] * 1e9) / 1e9, std::round((*l->y)[i] * 1e9) / 1e9);
    }
    return out;
}

}  // namespace

TEST(LineLabelGeneratorFloatTest, CharactersFromTheMidpointOutward) {
    struct Case {
        const char* name;
        std::vector<Points> line;
        const char* text;
        Points expected;
    };
    const Case cases[] = {
        // One character: at the midpoint (100, 100), no walk.
        {"one character", {{{0, 100}, {200, 100}}}, "A", {{96.5, 104}}},
        // Two: B at the midpoint, A one character width (7) behind it.
        {"two characters", {{{0, 100}, {200, 100}}}, "AB", {{89.5, 104}, {96.5, 104}}},
        {"three characters", {{{0, 100}, {200, 100}}}, "ABC", {{89.5, 104}, {96.5, 104}, {103.5, 104}}},
        // Drawn right to left: reversed, so it still reads left to right.
        {"right to left", {{{200, 100}, {0, 100}}}, "ABC", {{89.5, 104}, {96.5, 104}, {103.5, 104}}},
        // Drawn downward: reversed, the text reads upward (A lowest); the baseline lies 4 px to
        // the right of the line.
        {"downward", {{{100, 0}, {100, 200}}}, "ABC", {{104, 110.5}, {104, 103.5}, {104, 96.5}}},
        // Drawn upward: reversed too, the text reads downward, the baseline 4 px to the left.
        {"upward", {{{100, 200}, {100, 0}}}, "ABC", {{96, 89.5}, {96, 96.5}, {96, 103.5}}},
        // A first part too short for the text: the second part carries it.
        {"second part", {{{0, 50}, {10, 50}}, {{0, 100}, {200, 100}}}, "ABC", {{89.5, 104}, {96.5, 104}, {103.5, 104}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineLabelGeneratorFloatPtr g = configured("");
        const FloatLineLabelPtr l = firstLabel(g, lines(c.line), c.text);
        ASSERT_FALSE(l.isNull());
        EXPECT_EQ(origins(l), c.expected);
        EXPECT_EQ(l->boxCount, l->chars->length);
        EXPECT_EQ(l->tag.get(), g.get());
        // One label per part: the rest of the feature has none.
        EXPECT_TRUE(g->nextLabel(l).isNull());
    }
}

TEST(LineLabelGeneratorFloatTest, BoxesAreAscentSquaresAroundTheCentres) {
    const FloatLineLabelPtr l = firstLabel(configured(""), lines({{{0, 100}, {200, 100}}}), "AB");
    ASSERT_FALSE(l.isNull());
    ASSERT_EQ(l->boxCount, 2);
    // B first (the middle), then A at 93.
    const double expected[] = {95, 95, 105, 105, 88, 95, 98, 105};
    for (int i = 0; i < 8; ++i) EXPECT_EQ((*l->boxes)[i], expected[i]) << i;
}

TEST(LineLabelGeneratorFloatTest, ReversalByTheDirectionAtTheMidpoint) {
    struct Case {
        double dx, dy;
        bool reversed;
    };
    const Case cases[] = {
        {1, 0, false}, {-1, 0, true}, {0, -1, true}, {0, 1, true}, {0.04, 0.9992, true}, {0.06, 0.9982, false},
    };
    for (const Case& c : cases) {
        const LineLabelGeneratorFloatPtr g = configured("");
        g->startLabels(render::RenderContextPtr(), engine(),
                       lines({{{100, 100}, {100 + 100 * c.dx, 100 + 100 * c.dy}}}), str("A"),
                       g->fontList->getFont(0, {}));
        ASSERT_EQ(g->findMidpoint(), 0);
        EXPECT_EQ(g->isReversed(), c.reversed) << c.dx << "," << c.dy;
    }
}

TEST(LineLabelGeneratorFloatTest, CrossingsOnHorizontalAndVerticalSegments) {
    // Radius 7 around (100, 100) toward (0, 100) and toward (100, 0): the crossings at 93.
    const LineLabelGeneratorFloatPtr g = configured("");
    g->startLabels(render::RenderContextPtr(), engine(), lines({{{0, 100}, {100, 100}, {100, 0}}}), str("A"),
                   g->fontList->getFont(0, {}));
    const geo::DoublePointPtr c(new geo::DoublePoint(100, 100));
    const geo::DoublePointPtr d(new geo::DoublePoint());
    EXPECT_EQ(g->findNextCentre(c, d, 0, -1, 7.0), 0);
    EXPECT_EQ(c->x, 93);
    EXPECT_EQ(c->y, 100);
    EXPECT_EQ(d->x, -1);
    EXPECT_EQ(d->y, 0);
    c->x = 100;
    c->y = 100;
    // Point 1 is the centre itself (inside), point 2 lies outside.
    EXPECT_EQ(g->findNextCentre(c, d, 1, 3, 7.0), 2);
    EXPECT_EQ(c->x, 100);
    EXPECT_EQ(c->y, 93);
    EXPECT_EQ(d->y, -1);
    // The line ends inside the circle.
    c->x = 50;
    c->y = 100;
    EXPECT_EQ(g->findNextCentre(c, d, 1, 0, 60.0), -1);
}

TEST(LineLabelGeneratorFloatTest, TurnLimits) {
    struct Case {
        const char* name;
        Points line;
        const char* text;
        bool labelled;
    };
    const Case cases[] = {
        // A V whose tip is the midpoint: the second character turns back.
        {"hairpin", {{140, 104}, {100, 100}, {140, 96}}, "AB", false},
        // A U with the midpoint on its 10 px bottom: A turns down-left to (0.447, -0.894) in
        // reading order, which the middle's (1, 0) allows; C's (0.447, 0.894) is tested against
        // A's direction (dot -0.6) and fails, though against the middle's it would pass.
        {"after the middle, against character 0", {{95, 110}, {95, 100}, {105, 100}, {105, 110}}, "ABC", false},
        {"the same line before the middle only", {{95, 110}, {95, 100}, {105, 100}, {105, 110}}, "AB", true},
        {"a gentle bend", {{0, 100}, {100, 100}, {200, 150}}, "ABCDE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!firstLabel(configured(""), lines({c.line}), c.text).isNull(), c.labelled);
    }
}

TEST(LineLabelGeneratorFloatTest, AnglesFromTheTable) {
    // 30 degrees: dx = 0.8660, t = -221 (toward zero), index 477, acos(221 / 256) by Python's
    // math.acos; upward at 30 degrees the angle is 2 pi minus that.
    struct Case {
        double dy;
        double angle;
    };
    const Case cases[] = {{1, 0.5290612692067723}, {-1, 5.754124037972814}};
    for (const Case& c : cases) {
        const double dx = 200 * std::cos(M_PI / 6);
        const double dy = 200 * std::sin(M_PI / 6) * c.dy;
        const FloatLineLabelPtr l = firstLabel(configured(""), lines({{{100, 300}, {100 + dx, 300 + dy}}}), "A");
        ASSERT_FALSE(l.isNull());
        EXPECT_NEAR((*l->angle)[0], c.angle, 1e-12);
    }
    // Straight up and down, reversed: 3 pi / 2 (downward line) and pi / 2 (upward line).
    EXPECT_NEAR((*firstLabel(configured(""), lines({{{100, 0}, {100, 200}}}), "A")->angle)[0], 4.71238898038469, 1e-12);
    EXPECT_NEAR((*firstLabel(configured(""), lines({{{100, 200}, {100, 0}}}), "A")->angle)[0], 1.5707963267948966,
                1e-12);
}

TEST(LineLabelGeneratorFloatTest, LabelShiftMovesTheCallersLineByHalfTextHeights) {
    const DoubleGeometryPtr plain = lines({{{0, 100}, {200, 100}}});
    const LineLabelGeneratorFloatPtr none = configured("");
    EXPECT_TRUE(none->shifter.isNull());
    firstLabel(none, plain, "A");
    EXPECT_EQ((*plain->y)[0], 100);

    // 2.0: one full text height (12).
    const LineLabelGeneratorFloatPtr g = configured("labelShift = \"2.0\"");
    ASSERT_FALSE(g->shifter.isNull());
    const DoubleGeometryPtr line = lines({{{0, 100}, {200, 100}}});
    const FloatLineLabelPtr l = firstLabel(g, line, "A");
    ASSERT_FALSE(l.isNull());
    EXPECT_NEAR(std::fabs((*line->y)[0] - 100), 12, 1e-9);
    EXPECT_NEAR(std::fabs((*line->y)[1] - 100), 12, 1e-9);
    EXPECT_NEAR((*l->y)[0], (*line->y)[0] + 4, 1e-9);
}

TEST(LineLabelGeneratorFloatTest, PartsWithoutALabel) {
    const double nan = lang::Double::NaN;
    struct Case {
        const char* name;
        std::vector<Points> line;
        const char* text;
    };
    const Case cases[] = {
        {"empty text", {{{0, 100}, {200, 100}}}, ""},
        {"single point", {{{0, 100}}}, "A"},
        {"repeated points", {{{5, 5}, {5, 5}, {5, 5}}}, "A"},
        {"not a number", {{{0, 100}, {nan, 100}, {200, 100}}}, "AB"},
        {"infinite", {{{0, 100}, {lang::Double::POSITIVE_INFINITY, 100}}}, "A"},
        {"too short", {{{0, 100}, {10, 100}}}, "ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(firstLabel(configured(""), lines(c.line), c.text).isNull());
        // The same before a usable part: that part carries the text.
        std::vector<Points> withGood = c.line;
        withGood.push_back({{0, 300}, {200, 300}});
        const FloatLineLabelPtr l = firstLabel(configured(""), lines(withGood), c.text);
        if (*c.text != 0) {
            ASSERT_FALSE(l.isNull());
            EXPECT_EQ((*l->y)[0], 304);
        } else {
            EXPECT_TRUE(l.isNull());
        }
    }
}

TEST(LineLabelGeneratorFloatTest, ConfigurationAndDefaults) {
    const LineLabelGeneratorFloatPtr fresh(new LineLabelGeneratorFloat());
    EXPECT_EQ(fresh->textBorderWidth, 0.0);
    EXPECT_EQ(fresh->textShadowXOffset, 1);
    EXPECT_TRUE(fresh->textColor.isNull());
    const LineLabelGeneratorFloatPtr g = configured(
        "textBorderColor = \"white\" textShadowColor = \"blue\" textShadowXOffset = \"2\" textShadowYOffset = \"3\" "
        "backgroundColor = \"yellow\" borderColor = \"red\" labelShift = \"1\"");
    EXPECT_EQ(g->textColor.get(), render::RenderColor::BLACK().get());
    EXPECT_EQ(g->textBorderWidth, 0.15);
    EXPECT_EQ(g->textShadowXOffset, 2);
    EXPECT_EQ(g->textShadowYOffset, 3);
    EXPECT_EQ(g->labelShift, 1.0);
    EXPECT_TRUE(g->isAllowed(str("x")));
    g->setTextColor(render::RenderColorPtr());
    EXPECT_EQ(g->textColor.get(), render::RenderColor::BLACK().get());
}
