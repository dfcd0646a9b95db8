#include "toolkit/layout/labeling/floatline/LineLabelGeneratorBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LabelingFixtures.h"
#include "support/RecordingRenderEngine.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "toolkit/geo/PerspectiveMatrix.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace floatline = labeling::floatline;
namespace render = com::kest::map::tarnel::render;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using floatline::BlockLineLabelPtr;
using floatline::LineLabelGeneratorBlock;
using floatline::LineLabelGeneratorBlockPtr;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;
using velmo::test::parsedText;
using velmo::test::str;

// The recording engine's metrics: ascent 10, descent 2 (height 12), 7 px per character. A
// character centred on (cx, cy) starts its baseline at (cx - 3.5, cy + 4); its box is 7 x 12.
namespace {

using Points = std::vector<std::pair<double, double>>;

LineLabelGeneratorBlockPtr configured(const std::string& extra) {
    return velmo::test::configuredGenerator<LineLabelGeneratorBlock>(extra);
}

DoubleGeometryPtr lines(const std::vector<Points>& parts) { return velmo::test::lineParts(parts); }

BlockLineLabelPtr firstLabel(const LineLabelGeneratorBlockPtr& g, const render::RenderEnginePtr& engine,
                             const DoubleGeometryPtr& geometry, const char* text, const labeling::LabelPtr& reuse = {}) {
    g->startLabels(render::RenderContextPtr(), engine, geometry, str(text), g->fontList->getFont(0, {}));
    return BlockLineLabelPtr(g->nextLabel(reuse));
}

Points origins(const BlockLineLabelPtr& l) {
    Points out;
    for (std::int32_t i = 0; i < l->chars->length; ++i) out.emplace_back((*l->x)[i], (*l->y)[i]);
    return out;
}

}  // namespace

TEST(LineLabelGeneratorBlockTest, CharactersStepFromBoxToBox) {
    struct Case {
        const char* name;
        std::vector<Points> line;
        const char* text;
        Points expected;
    };
    const Case cases[] = {
        // Side by side: centres (7 + 7) / 2 apart at 93, 100, 107.
        {"horizontal", {{{0, 100}, {200, 100}}}, "ABC", {{89.5, 104}, {96.5, 104}, {103.5, 104}}},
        {"right to left", {{{200, 100}, {0, 100}}}, "ABC", {{89.5, 104}, {96.5, 104}, {103.5, 104}}},
        // Vertical: centres one ascent apart (110, 100, 90), so the 12 px boxes overlap by the
        // descent; always reversed, reading upward on a line drawn downward.
        {"downward", {{{100, 0}, {100, 200}}}, "ABC", {{96.5, 114}, {96.5, 104}, {96.5, 94}}},
        {"upward", {{{100, 200}, {100, 0}}}, "ABC", {{96.5, 94}, {96.5, 104}, {96.5, 114}}},
        // A 45 degree line leaves the 14 x 20 box at its side: x +- 7.
        {"diagonal", {{{0, 0}, {200, 200}}}, "AB", {{89.5, 97}, {96.5, 104}}},
        // A one-point part and a zero-length part yield nothing; the next part carries the text.
        {"after a single point", {{{5, 5}}, {{0, 100}, {200, 100}}}, "A", {{96.5, 104}}},
        {"after repeated points", {{{5, 5}, {5, 5}}, {{0, 100}, {200, 100}}}, "A", {{96.5, 104}}},
    };
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineLabelGeneratorBlockPtr g = configured("");
        const BlockLineLabelPtr l = firstLabel(g, engine, lines(c.line), c.text);
        ASSERT_FALSE(l.isNull());
        EXPECT_EQ(origins(l), c.expected);
        EXPECT_EQ(l->boxCount, l->chars->length);
        EXPECT_TRUE(g->nextLabel(l).isNull());
    }
}

TEST(LineLabelGeneratorBlockTest, BoxesOfVerticalNeighboursOverlapByTheDescent) {
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const BlockLineLabelPtr l = firstLabel(configured(""), engine, lines({{{100, 0}, {100, 200}}}), "AB");
    ASSERT_FALSE(l.isNull());
    ASSERT_EQ(l->boxCount, 2);
    // B (the middle) at 94 .. 106, A below it at 104 .. 116.
    const double expected[] = {96.5, 94, 103.5, 106, 96.5, 104, 103.5, 116};
    for (int i = 0; i < 8; ++i) EXPECT_EQ((*l->boxes)[i], expected[i]) << i;
}

TEST(LineLabelGeneratorBlockTest, ReversalByTheRawDifferenceOfTheMidpointSegment) {
    struct Case {
        double dx;
        bool reversed;
    };
    // Differences in pixels, not a unit vector: 0.04 over a 100 px drop is reversed.
    const Case cases[] = {{100, false}, {-100, true}, {0, true}, {0.04, true}, {0.06, false}};
    for (const Case& c : cases) {
        const LineLabelGeneratorBlockPtr g = configured("");
        g->startLabels(render::RenderContextPtr(), velmo::test::RecordingRenderEnginePtr(new RecordingRenderEngine()),
                       lines({{{100, 100}, {100 + c.dx, 200}}}), str("A"), g->fontList->getFont(0, {}));
        const std::int32_t s = g->findMidpoint();
        ASSERT_EQ(s, 0);
        EXPECT_EQ(g->isReversed(s), c.reversed) << c.dx;
    }
}

TEST(LineLabelGeneratorBlockTest, ASteepZigzagStillCarriesTheText) {
    Points zigzag;
    for (int i = 0; i <= 10; ++i) zigzag.emplace_back(i % 2 == 0 ? 100 : 106, 20.0 * i);
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const BlockLineLabelPtr l = firstLabel(configured(""), engine, lines({zigzag}), "ABCDEF");
    ASSERT_FALSE(l.isNull());
    EXPECT_EQ(l->boxCount, 6);
    // The midpoint segment (100, 80) .. (106, 100) leans right: not reversed, so the text runs
    // down the line, each character one ascent below the one before (the boxes exit at the top
    // and bottom edges): baselines at 74, 84, .. 124, the middle D centred at y = 100.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR((*l->y)[i], 74 + 10 * i, 1e-9) << i;
}

TEST(LineLabelGeneratorBlockTest, PaintCopiesTheColoursAtSetup) {
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const LineLabelGeneratorBlockPtr g = configured(
        "textBorderColor = \"white\" textBorderWidth = \"0.2\" textShadowColor = \"blue\" textShadowXOffset = \"2\" "
        "textShadowYOffset = \"3\"");
    const BlockLineLabelPtr l = firstLabel(g, engine, lines({{{0, 100}, {200, 100}}}), "AB");
    ASSERT_FALSE(l.isNull());
    g->textColor = render::RenderColor::GREEN();
    g->textShadowXOffset = 9;
    const geo::PerspectiveMatrixPtr kept(new geo::PerspectiveMatrix());
    engine->setTransformation(kept);
    l->paint(render::RenderContextPtr(), engine);
    std::vector<std::string> lines;
    for (const auto& c : engine->calls()) {
        lines.push_back(c.line() + " " + std::to_string(int(c.state.green)) + std::to_string(int(c.state.blue)) +
                        " b=" + velmo::test::runtimeDouble(c.state.borderWidth) + (c.state.hasTransformation ? " T" : ""));
    }
    // Halo 2 px (0.2 of the ascent), shadow 2 right and 3 down, text in the black of setup.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "renderStringBorder(A,89.5,104) 11 b=2", "renderStringBorder(B,96.5,104) 11 b=2",
                         "renderString(A,91.5,107) 01 b=0", "renderString(B,98.5,107) 01 b=0",
                         "renderString(A,89.5,104) 00 b=0", "renderString(B,96.5,104) 00 b=0"}));
    EXPECT_EQ(engine->getTransformation().get(), kept.get());
}

TEST(LineLabelGeneratorBlockTest, HandedBackLabelsAreReusedAndEmptyTextsGiveNone) {
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const LineLabelGeneratorBlockPtr g = configured("");
    const BlockLineLabelPtr first = firstLabel(g, engine, lines({{{0, 100}, {200, 100}}}), "AB");
    const BlockLineLabelPtr again = firstLabel(g, engine, lines({{{0, 100}, {200, 100}}}), "ABCD", first);
    EXPECT_EQ(again.get(), first.get());
    EXPECT_EQ(again->x->length, 4);
    EXPECT_EQ(again->boxCount, 4);
    EXPECT_TRUE(firstLabel(g, engine, lines({{{0, 100}, {200, 100}}}), "").isNull());
    EXPECT_TRUE(firstLabel(g, engine, lines({{{0, 100}, {10, 100}}}), "ABCDE").isNull());
}
