#include "toolkit/layout/labeling/sign/LabelGeneratorSign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ExtendedRecordingEngine.h"
#include "support/Failures.h"
#include "support/LabelingFixtures.h"
#include "support/RecordingRenderEngine.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/layout/labeling/LabelMatcher.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace sign = labeling::sign;
namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using sign::LabelGeneratorSign;
using sign::LabelGeneratorSignPtr;
using sign::SignLabel;
using sign::SignLabelPtr;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;
using velmo::test::parsedText;
using velmo::test::str;

// The recording engine's metrics: ascent 10, descent 2, 7 px per character. With the text "abcd"
// (28 px) a plain box lies at (-14, -6) relative to the anchor, 28 x 12; the text starts at
// (-14, 4).
namespace {

LabelGeneratorSignPtr configured(const std::string& extra) {
    return velmo::test::configuredGenerator<LabelGeneratorSign>(extra);
}

RecordingRenderEnginePtr engineOf(double width, double height) {
    const RecordingRenderEnginePtr e(new RecordingRenderEngine());
    e->setBounds(0, 0, width, height);
    return e;
}

DoubleGeometryPtr pointAt(double x, double y) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->addPointPart(x, y);
    return g;
}

// Starts the generator on the geometry and collects every anchor it offers.
std::vector<std::pair<double, double>> anchors(const LabelGeneratorSignPtr& g, const DoubleGeometryPtr& geometry,
                                               const render::RenderEnginePtr& engine, const char* text = "abcd") {
    g->startLabels(render::RenderContextPtr(), engine, geometry, str(text), g->fontList->getFont(0, {}));
    std::vector<std::pair<double, double>> out;
    labeling::LabelPtr reuse;
    for (labeling::LabelPtr l = g->nextLabel(reuse); !l.isNull(); l = g->nextLabel(reuse)) {
        const SignLabelPtr s(l);
        out.emplace_back(s->anchorX, s->anchorY);
        reuse = l;
        if (out.size() > 20) break;
    }
    return out;
}

using Anchors = std::vector<std::pair<double, double>>;

}  // namespace

TEST(LabelGeneratorSignTest, MeasureBoxesTheTextAroundTheAnchor) {
    struct Case {
        const char* config;
        const char* text;
        double boxDx, boxDy, boxWidth, boxHeight, textDx, textDy;
    };
    const Case cases[] = {
        {"", "abcd", -14, -6, 28, 12, -14, 4},
        // Background or border: 4 px wider, 2 px higher.
        {"backgroundColor = \"white\"", "abcd", -16, -7, 32, 14, -14, 4},
        {"borderColor = \"red\"", "abcd", -16, -7, 32, 14, -14, 4},
        // minWidth widens the box, the text stays centred.
        {"minWidth = \"50\"", "abc", -25, -6, 50, 12, -10.5, 4},
        {"minWidth = \"50\" backgroundColor = \"white\"", "abc", -27, -7, 54, 14, -10.5, 4},
        {"minWidth = \"10\"", "abc", -10.5, -6, 21, 12, -10.5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const LabelGeneratorSignPtr g = configured(c.config);
        g->startLabels(render::RenderContextPtr(), engineOf(100, 100), DoubleGeometryPtr(), str(c.text),
                       g->fontList->getFont(0, {}));
        EXPECT_EQ(g->boxDx, c.boxDx);
        EXPECT_EQ(g->boxDy, c.boxDy);
        EXPECT_EQ(g->boxWidth, c.boxWidth);
        EXPECT_EQ(g->boxHeight, c.boxHeight);
        EXPECT_EQ(g->textDx, c.textDx);
        EXPECT_EQ(g->textDy, c.textDy);
        // No geometry: no candidate.
        EXPECT_TRUE(g->nextLabel(labeling::LabelPtr()).isNull());
    }
}

TEST(LabelGeneratorSignTest, ConfigurationKeysAndDefaults) {
    const LabelGeneratorSignPtr plain = configured("");
    EXPECT_EQ(plain->textColor.get(), render::RenderColor::BLACK().get());
    EXPECT_TRUE(plain->textBorderColor.isNull());
    EXPECT_EQ(plain->textBorderWidth, 0.15);
    EXPECT_EQ(plain->textShadowXOffset, 1);
    EXPECT_EQ(plain->textShadowYOffset, 1);
    EXPECT_EQ(plain->borderWidth, 1.0);
    EXPECT_EQ(plain->validPositions->size(), 1);
    EXPECT_EQ(sign::ValidPositionPtr(plain->validPositions->elementAt(0))->alignment, sign::ValidPosition::CENTER);
    EXPECT_EQ(plain->roundOff->dx, 0);
    EXPECT_TRUE(plain->enable3D);
    EXPECT_TRUE(plain->flexibleLabels);

    const LabelGeneratorSignPtr full = configured(
        "textBorderColor = \"white\" textBorderWidth = \"0.25\" textShadowColor = \"blue\" textShadowXOffset = \"2\" "
        "textShadowYOffset = \"3\" borderColor = \"red\" borderWidth = \"1.5\" roundOff = \"4,5\" enable3D = \"false\" "
        "flexibleLabels = \"false\" minWidth = \"30\"");
    EXPECT_EQ(full->textBorderWidth, 0.25);
    EXPECT_EQ(full->textShadowXOffset, 2);
    EXPECT_EQ(full->textShadowYOffset, 3);
    EXPECT_EQ(full->borderWidth, 1.5);
    EXPECT_EQ(full->roundOff->dx, 4);
    EXPECT_EQ(full->roundOff->dy, 5);
    EXPECT_FALSE(full->enable3D);
    EXPECT_FALSE(full->flexibleLabels);
    EXPECT_EQ(full->minWidth, 30);
    // Read only with their colours.
    const LabelGeneratorSignPtr unread = configured("textBorderWidth = \"0.5\" textShadowXOffset = \"7\" borderWidth = \"3\"");
    EXPECT_EQ(unread->textBorderWidth, 0.15);
    EXPECT_EQ(unread->textShadowXOffset, 1);
    EXPECT_EQ(unread->borderWidth, 1.0);
    EXPECT_EQ(configured("borderColor = \"red\"")->borderWidth, 0.0);
    EXPECT_EQ(configured("roundOffX = \"3\" roundOffY = \"2\"")->roundOff->dy, 2);
}

// Around the point (100, 100): north at y - dy - 6, east at x + dx + 14, south at y + dy + 6,
// west at x - dx - 14; anchors snapped to pixel centres.
TEST(LabelGeneratorSignTest, PositionsAroundAPoint) {
    struct Case {
        const char* positioning;  // null: key absent
        Anchors expected;
    };
    const Case cases[] = {
        {nullptr, {{100.5, 100.5}}},
        {"0,5,north 5,0,east", {{100.5, 89.5}, {119.5, 100.5}}},
        {"", {}},
        // An incomplete triplet at the end is ignored; tabs, line breaks and commas all separate.
        {"1,2,south\t3", {{101.5, 108.5}}},
        {"1,\t2 ,southwest,,", {{85.5, 108.5}}},
        // Offsets read as their leading number, 0 without one.
        {"abc 2x west", {{86.5, 102.5}}},
        {"0 0 northeast 0 0 southeast 0 0 northwest 0 0 center", {{114.5, 94.5}, {114.5, 106.5}, {86.5, 94.5},
                                                                  {100.5, 100.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positioning == nullptr ? "absent" : c.positioning);
        const LabelGeneratorSignPtr g =
            configured(c.positioning == nullptr ? "" : std::string("positioning = \"") + c.positioning + "\"");
        EXPECT_EQ(anchors(g, pointAt(100, 100), engineOf(1000, 1000)), c.expected);
    }
}

TEST(LabelGeneratorSignTest, UnknownAlignmentFailsInit) {
    const LabelGeneratorSignPtr g(new LabelGeneratorSign());
    const std::string message = velmo::test::failureOf<lang::ExceptionPtr>(
        [&] { g->init(parsedText("font = \"A,9\" positioning = \"0,0,north 0,0,up\""), StreamLocatorPtr()); });
    EXPECT_EQ(message, "Unknown alignment: up");
    // Names are compared exactly.
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>(
                  [&] { g->init(parsedText("font = \"A,9\" positioning = \"0,0,North\""), StreamLocatorPtr()); }),
              "Unknown alignment: North");
}

TEST(LabelGeneratorSignTest, EastIsOfferedOnlyAfterNorthIsRejected) {
    const LabelGeneratorSignPtr g = configured("positioning = \"0,5,north 5,0,east\"");
    const RecordingRenderEnginePtr engine = engineOf(1000, 1000);
    const labeling::LabelMatcherPtr m(new labeling::LabelMatcher());
    g->startLabels(render::RenderContextPtr(), engine, pointAt(100, 100), str("abcd"), g->fontList->getFont(0, {}));
    ASSERT_TRUE(m->placeLabel(g));
    EXPECT_EQ(SignLabelPtr(m->labels->array->data[0])->anchorY, 89.5);

    // A constraint over the north place: the east one is taken.
    m->reset();
    const labeling::LabelConstraintPtr c(new labeling::LabelConstraint());
    c->set(80, 80, 40, 10);
    m->addConstraint(c);
    g->startLabels(render::RenderContextPtr(), engine, pointAt(100, 100), str("abcd"), g->fontList->getFont(0, {}));
    ASSERT_TRUE(m->placeLabel(g));
    const SignLabelPtr east(m->labels->array->data[0]);
    EXPECT_EQ(east->anchorX, 119.5);
    EXPECT_EQ(east->anchorY, 100.5);
    // The box is the label's outer box.
    EXPECT_EQ(east->minX, 105.5);
    EXPECT_EQ(east->minY, 94.5);
    EXPECT_EQ(east->maxX, 133.5);
    EXPECT_EQ(east->maxY, 106.5);
    EXPECT_EQ(east->getPriority(), 100.5);
    EXPECT_EQ(east->tag.get(), g.get());
}

// Anchors at (k + 1) L / (n + 1) of the Manhattan length L, stored in the order's slots and
// offered slot by slot.
TEST(LabelGeneratorSignTest, LinePointsByManhattanLength) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> line;
        Anchors expected;
    };
    const Case cases[] = {
        {"99: the middle", {{100, 500}, {199, 500}}, {{149.5, 500.5}}},
        // 150: quarters at 137.5, 175, 212.5; offered middle, quarter, three quarters.
        {"150", {{100, 500}, {250, 500}}, {{175.5, 500.5}, {137.5, 500.5}, {212.5, 500.5}}},
        // 200 around a corner: sixths at 33.3, 66.7, 100 (the corner), 133.3, 166.7.
        {"200 around a corner",
         {{100, 500}, {200, 500}, {200, 600}},
         {{200.5, 500.5}, {166.5, 500.5}, {200.5, 533.5}, {133.5, 500.5}, {200.5, 566.5}}},
        // Manhattan, not Euclidean: a diagonal of 60 + 60 is 120 long (three points).
        {"diagonal", {{100, 100}, {160, 160}}, {{130.5, 130.5}, {115.5, 115.5}, {145.5, 145.5}}},
        // No usable length: nothing from that part, the next part still counts.
        {"zero length", {{300, 300}, {300, 300}}, {}},
        {"one point", {{300, 300}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DoubleGeometryPtr g(new DoubleGeometry());
        g->startLine(c.line[0].first, c.line[0].second);
        for (std::size_t i = 1; i < c.line.size(); ++i) g->lineTo(c.line[i].first, c.line[i].second);
        EXPECT_EQ(anchors(configured(""), g, engineOf(1000, 1000)), c.expected);
        // The same part before a point part: the point's candidate follows.
        g->addPointPart(700, 700);
        Anchors withPoint = c.expected;
        withPoint.emplace_back(700.5, 700.5);
        EXPECT_EQ(anchors(configured(""), g, engineOf(1000, 1000)), withPoint);
    }
}

TEST(LabelGeneratorSignTest, AreaCandidatesAreSpanMiddlesNearestTheCentreFirst) {
    // The square: both span middles lie at its centre.
    const DoubleGeometryPtr square(new DoubleGeometry());
    square->startArea(400, 400);
    square->lineTo(500, 400);
    square->lineTo(500, 500);
    square->lineTo(400, 500);
    EXPECT_EQ(anchors(configured(""), square, engineOf(1000, 1000)), (Anchors{{450.5, 450.5}, {450.5, 450.5}}));

    // An L of box (400..500): the horizontal span through y = 450 runs 400..440, the vertical one
    // through x = 450 runs 400..440; both middles are 30 from the centre, the horizontal one first.
    const DoubleGeometryPtr ell(new DoubleGeometry());
    ell->startArea(400, 400);
    ell->lineTo(500, 400);
    ell->lineTo(500, 440);
    ell->lineTo(440, 440);
    ell->lineTo(440, 500);
    ell->lineTo(400, 500);
    EXPECT_EQ(anchors(configured(""), ell, engineOf(1000, 1000)), (Anchors{{420.5, 450.5}, {450.5, 420.5}}));

    // The box is that of the whole geometry: a far point part moves the centre to x = 550, where
    // the square has no span, and y = 450 stays.
    const DoubleGeometryPtr both(new DoubleGeometry());
    both->startArea(400, 400);
    both->lineTo(500, 400);
    both->lineTo(500, 500);
    both->lineTo(400, 500);
    both->addPointPart(700, 450);
    const LabelGeneratorSignPtr g = configured("");
    EXPECT_EQ(anchors(g, both, engineOf(1000, 1000)), (Anchors{{450.5, 450.5}, {700.5, 450.5}}));
}

TEST(LabelGeneratorSignTest, AFlatAreaCrossedByNoHorizontalLineGivesItsVerticalSpan) {
    // All on y = 400: the horizontal line through the centre runs along the edges and crosses
    // nothing, on a fresh generator whose crossing buffer has never held a point; the vertical
    // line x = 450 crosses the bottom edge and the closing one, both at y = 400.
    const DoubleGeometryPtr flat(new DoubleGeometry());
    flat->startArea(400, 400);
    flat->lineTo(500, 400);
    flat->lineTo(450, 400);
    EXPECT_EQ(anchors(configured(""), flat, engineOf(1000, 1000)), (Anchors{{450.5, 400.5}}));
}

TEST(LabelGeneratorSignTest, SymbolBoxPositions) {
    // A symbol box at (100, 100), 20 x 10: north above its top edge, east beyond its right edge.
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->addPoint(10, 100, 100);
    g->addPoint(0, 20, 10);
    EXPECT_EQ(anchors(configured("positioning = \"0,0,north 0,0,east 0,0,south\""), g, engineOf(1000, 1000)),
              (Anchors{{110.5, 94.5}, {134.5, 105.5}, {110.5, 116.5}}));
    // A box whose size point is missing offers nothing.
    const DoubleGeometryPtr cut(new DoubleGeometry());
    cut->addPoint(10, 100, 100);
    EXPECT_EQ(anchors(configured(""), cut, engineOf(1000, 1000)), Anchors{});
}

TEST(LabelGeneratorSignTest, BoundsDecideAndFlexibleLabelsAreMovedInside) {
    // 3 px beyond the top: moved down so the box starts 1 px inside; x unchanged.
    const LabelGeneratorSignPtr g = configured("");
    g->startLabels(render::RenderContextPtr(), engineOf(1000, 1000), pointAt(300, 3), str("abcd"),
                   g->fontList->getFont(0, {}));
    const geo::DoublePointPtr p(new geo::DoublePoint(300, 3));
    g->fitIntoBounds(p);
    EXPECT_EQ(p->x, 300);
    EXPECT_EQ(p->y, 7);
    // Beyond the right and bottom edges: one pixel inside them.
    p->x = 995;
    p->y = 998;
    g->fitIntoBounds(p);
    EXPECT_EQ(p->x, 985);
    EXPECT_EQ(p->y, 993);
    // A box wider than the bounds ends one pixel inside the right edge.
    g->startLabels(render::RenderContextPtr(), engineOf(20, 1000), pointAt(10, 500), str("abcd"),
                   g->fontList->getFont(0, {}));
    p->x = 10;
    g->fitIntoBounds(p);
    EXPECT_EQ(p->x, 5);

    struct Case {
        const char* config;
        double x, y;
        Anchors expected;
    };
    const Case cases[] = {
        {"", 300, 3, {{300.5, 7.5}}},
        {"flexibleLabels = \"false\"", 300, 3, {{300.5, 3.5}}},
        {"flexibleLabels = \"false\"", 10.7, 20.2, {{10.5, 20.5}}},
        // Anchors outside the bounds are never offered; edges count as inside.
        {"", 1000.5, 500, {}},
        {"", 1000, 1000, {{985.5, 993.5}}},
        {"flexibleLabels = \"false\"", 0, 0, {{0.5, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " " + std::to_string(c.x));
        EXPECT_EQ(anchors(configured(c.config), pointAt(c.x, c.y), engineOf(1000, 1000)), c.expected);
    }
}

TEST(LabelGeneratorSignTest, AHandedBackSignLabelIsRefilled) {
    const LabelGeneratorSignPtr g = configured("positioning = \"0,0,north 0,0,south\"");
    g->startLabels(render::RenderContextPtr(), engineOf(1000, 1000), pointAt(100, 100), str("abcd"),
                   g->fontList->getFont(0, {}));
    const labeling::LabelPtr first = g->nextLabel(labeling::LabelPtr());
    const labeling::LabelPtr second = g->nextLabel(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(SignLabelPtr(second)->anchorY, 106.5);
    EXPECT_TRUE(g->nextLabel(first).isNull());
}
