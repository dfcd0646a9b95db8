// Painting vector images on the recording engine: what is drawn, in which order, through which
// points and with which state. Expected points are worked out by hand from the matrix steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/MemoryFigures.h"
#include "support/RecordingRenderEngine.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/layout/svg/VectorDrawElement.h"
#include "toolkit/layout/svg/VectorImage.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;
namespace render = ::com::kest::map::tarnel::render;
using ::com::kest::map::tarnel::layout::svg::VectorDrawElement;
using ::com::kest::map::tarnel::layout::svg::VectorDrawElementPtr;
using ::com::kest::map::tarnel::layout::svg::VectorImage;
using ::com::kest::map::tarnel::layout::svg::VectorImagePtr;
using velmo::test::DrawingCall;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;

struct Point {
    std::int32_t kind;
    double x, y;
};

// The points of a recorded geometry, read back from its text form (six decimals).
std::vector<Point> pointsOf(const DrawingCall& call) {
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    g->parse(lang::String::fromUTF8(call.text.c_str()));
    std::vector<Point> out;
    for (std::int32_t i = 0; i < g->size; ++i) out.push_back({g->kinds->data[i], g->x->data[i], g->y->data[i]});
    return out;
}

void expectPoints(const DrawingCall& call, const std::vector<Point>& expected) {
    const std::vector<Point> got = pointsOf(call);
    ASSERT_EQ(got.size(), expected.size()) << call.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << "point " << i << " of " << call.text;
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-6) << "point " << i << " of " << call.text;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-6) << "point " << i << " of " << call.text;
    }
}

constexpr std::int32_t A = geo::DoubleGeometry::KIND_AREA;
constexpr std::int32_t S = geo::DoubleGeometry::KIND_SUBAREA;
constexpr std::int32_t L = geo::DoubleGeometry::KIND_LINE;
constexpr std::int32_t C = geo::DoubleGeometry::KIND_CONTINUE;

// The triangle (0, 0), (2, 0), (2, 1) as an area, closed by repeating its start.
VectorDrawElementPtr triangle(const render::RenderColorPtr& fill, const render::RenderColorPtr& stroke) {
    const VectorDrawElementPtr e(new VectorDrawElement());
    e->startArea(0, 0);
    e->lineTo(2, 0);
    e->lineTo(2, 1);
    e->lineTo(0, 0);
    e->fillColor = fill;
    e->strokeColor = stroke;
    return e;
}

RecordingRenderEnginePtr engine() { return RecordingRenderEnginePtr(new RecordingRenderEngine()); }

TEST(VectorImageTest, NewImageHasEmptyBoxOriginAndNoElements) {
    const VectorImagePtr image(new VectorImage());
    EXPECT_TRUE(image->getBoundingBox(nullptr)->isEmpty());
    EXPECT_EQ(image->getReferencePoint(nullptr)->x, 0.0);
    EXPECT_EQ(image->getReferencePoint(nullptr)->y, 0.0);
    EXPECT_EQ(image->elements->size(), 0);
    image->setBoundingBox(1, 2, 3, 4);
    image->setReferencePoint(5, 6);
    // The image's own objects, which the copy shares.
    const VectorImagePtr copy(new VectorImage(*image));
    EXPECT_EQ(copy->getBoundingBox(nullptr).get(), image->boundingBox.get());
    EXPECT_EQ(copy->getReferencePoint(nullptr).get(), image->referencePoint.get());
    EXPECT_EQ(copy->getBoundingBox(nullptr)->height, 4.0);
    EXPECT_EQ(copy->getReferencePoint(nullptr)->y, 6.0);
    image->addElement(triangle(nullptr, nullptr));
    EXPECT_EQ(copy->elements->size(), 1);

    const lang::ObjectPtr made = lang::Class::forName(lang::String::fromUTF8("com.kest.map.tarnel.layout.svg.VectorImage"))->newInstance();
    EXPECT_TRUE(lang::Object::instanceOf(made, VectorImage::classInfo().get()));
    const lang::ObjectPtr element =
        lang::Class::forName(lang::String::fromUTF8("com.kest.map.tarnel.layout.svg.VectorDrawElement"))->newInstance();
    EXPECT_TRUE(lang::Object::instanceOf(element, geo::DoubleGeometry::classInfo().get()));
    const VectorDrawElementPtr fresh(element);
    EXPECT_EQ(fresh->strokeWidth, 1.0);
    EXPECT_EQ(fresh->fillRule, 0);
    EXPECT_TRUE(fresh->fillColor.isNull());
    EXPECT_TRUE(fresh->strokeColor.isNull());
}

// Which colours an element has decides what is drawn, fill first; the outline's width is the
// element's width times the matrix scale, (2 + 4) / 2 for scale (2, 4).
TEST(VectorImageTest, FillThenStrokeThroughMatrix) {
    const render::RenderColorPtr red(new render::RenderColor(255, 0, 0));
    const render::RenderColorPtr blue(new render::RenderColor(0, 0, 255));
    struct Case {
        const char* name;
        bool fill, stroke;
    };
    const Case cases[] = {{"neither", false, false}, {"fill only", true, false}, {"stroke only", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VectorDrawElementPtr e = triangle(c.fill ? red : nullptr, c.stroke ? blue : nullptr);
        e->strokeWidth = 1.5;
        e->fillRule = 1;
        const std::string before = std::string(e->toString()->toUTF8());
        const VectorImagePtr image(new VectorImage());
        image->addElement(e);
        const geo::AffineMatrixPtr m(new geo::AffineMatrix());
        m->scale(2, 4);
        const RecordingRenderEnginePtr rec = engine();
        image->paint(nullptr, rec, nullptr, m);

        EXPECT_EQ(rec->getLineCap(), 1);
        const std::vector<DrawingCall>& calls = rec->calls();
        ASSERT_EQ(calls.size(), static_cast<std::size_t>((c.fill ? 1 : 0) + (c.stroke ? 1 : 0)));
        std::size_t at = 0;
        if (c.fill) {
            const DrawingCall& fill = calls[at++];
            EXPECT_EQ(fill.name, "renderGeometry");
            EXPECT_EQ(fill.state.red, 1.0f);
            EXPECT_EQ(fill.state.blue, 0.0f);
            EXPECT_EQ(fill.state.fillRule, 1);
            EXPECT_EQ(fill.state.cap, 1);
            expectPoints(fill, {{A, 0, 0}, {C, 4, 0}, {C, 4, 4}, {C, 0, 0}});
        }
        if (c.stroke) {
            const DrawingCall& stroke = calls[at++];
            EXPECT_EQ(stroke.name, "renderGeometry");
            EXPECT_EQ(stroke.state.blue, 1.0f);
            EXPECT_EQ(stroke.state.red, 0.0f);
            EXPECT_DOUBLE_EQ(stroke.state.polylineWidth, 4.5);
            expectPoints(stroke, {{L, 0, 0}, {C, 4, 0}, {C, 4, 4}, {C, 0, 0}});
        }
        // Painting never touches the element's own points or kinds.
        EXPECT_EQ(std::string(e->toString()->toUTF8()), before);
    }
}

// A ring is outlined only as far as its points go: without the repeated start no closing edge.
TEST(VectorImageTest, RingsAreOutlinedAsDrawn) {
    const VectorDrawElementPtr e(new VectorDrawElement());
    e->startArea(0, 0);
    e->lineTo(1, 0);
    e->lineTo(1, 1);
    e->startSubArea(5, 5);
    e->lineTo(6, 5);
    e->lineTo(5, 5);
    e->strokeColor = render::RenderColor::BLACK();
    const VectorImagePtr image(new VectorImage());
    image->addElement(e);
    const RecordingRenderEnginePtr rec = engine();
    image->paint(nullptr, rec, nullptr, geo::AffineMatrixPtr(new geo::AffineMatrix()));
    ASSERT_EQ(rec->calls().size(), 1u);
    expectPoints(rec->calls()[0], {{L, 0, 0}, {C, 1, 0}, {C, 1, 1}, {L, 5, 5}, {C, 6, 5}, {C, 5, 5}});
    EXPECT_EQ(e->kinds->data[3], S);
}

TEST(VectorImageTest, EmptyImageSetsRoundCapsOnly) {
    const VectorImagePtr image(new VectorImage());
    image->setBoundingBox(0, 0, 1, 1);
    const RecordingRenderEnginePtr rec = engine();
    const std::string before = rec->snapshot().text();
    image->paint(nullptr, rec, nullptr, 5, 5, 10, 0.5);
    EXPECT_TRUE(rec->calls().empty());
    EXPECT_EQ(rec->getLineCap(), 1);
    RecordingRenderEngine reference;
    reference.setLineCap(1);
    EXPECT_EQ(rec->snapshot().text(), reference.snapshot().text());
    EXPECT_NE(rec->snapshot().text(), before);
}

// The larger side of the box becomes size long: a 2 x 1 box at size 40 is drawn 40 x 20, with the
// reference point (0, 0) at the position.
TEST(VectorImageTest, PositionScalesLargerSide) {
    const VectorImagePtr image(new VectorImage());
    image->setBoundingBox(0, 0, 2, 1);
    const VectorDrawElementPtr e(new VectorDrawElement());
    e->startArea(0, 0);
    e->lineTo(2, 0);
    e->lineTo(2, 1);
    e->lineTo(0, 1);
    e->fillColor = render::RenderColor::BLACK();
    image->addElement(e);
    const RecordingRenderEnginePtr rec = engine();
    image->paint(nullptr, rec, nullptr, 10, 20, 40, 0);
    ASSERT_EQ(rec->calls().size(), 1u);
    expectPoints(rec->calls()[0], {{A, 10, 20}, {C, 50, 20}, {C, 50, 40}, {C, 10, 40}});

    // Angle 0 is the same as painting through translate, scale, translate by hand.
    image->setReferencePoint(1, 0.5);
    const RecordingRenderEnginePtr byPosition = engine();
    image->paint(nullptr, byPosition, nullptr, 7, 3, 10, 0);
    const geo::AffineMatrixPtr m(new geo::AffineMatrix());
    m->translate(7, 3);
    m->scale(5, 5);
    m->translate(-1, -0.5);
    const RecordingRenderEnginePtr byMatrix = engine();
    image->paint(nullptr, byMatrix, nullptr, m);
    ASSERT_EQ(byPosition->calls().size(), 1u);
    EXPECT_EQ(byPosition->calls()[0].lineWithState(), byMatrix->calls()[0].lineWithState());
    expectPoints(byPosition->calls()[0], {{A, 2, 0.5}, {C, 12, 0.5}, {C, 12, 5.5}, {C, 2, 5.5}});
}

// The reference point lands at (x, y); a point 1 unit to its right, scaled by k = 20 / 2 and
// turned by 30 degrees, lands at (x + 10 cos 30, y + 10 sin 30).
TEST(VectorImageTest, ReferencePointLandsAtPositionUnderRotation) {
    const VectorImagePtr image(new VectorImage());
    image->setBoundingBox(0, 0, 2, 1);
    image->setReferencePoint(1, 0.5);
    const VectorDrawElementPtr e(new VectorDrawElement());
    e->startLine(1, 0.5);
    e->lineTo(2, 0.5);
    e->strokeColor = render::RenderColor::BLACK();
    image->addElement(e);
    const RecordingRenderEnginePtr rec = engine();
    image->paint(nullptr, rec, nullptr, 100, 50, 20, 30 * lang::Math::PI / 180);
    ASSERT_EQ(rec->calls().size(), 1u);
    expectPoints(rec->calls()[0], {{L, 100, 50}, {C, 100 + 10 * std::sqrt(3.0) / 2, 55}});
    EXPECT_DOUBLE_EQ(rec->calls()[0].state.polylineWidth, 10.0);
}

// A box without a usable larger side gives no size factor: nothing drawn, no state changed.
TEST(VectorImageTest, DegenerateBoxDrawsNothing) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const double boxes[][2] = {{0, 0}, {-1, -1}, {0, -3}, {nan, nan}, {inf, 1}, {1, inf}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(std::to_string(box[0]) + " x " + std::to_string(box[1]));
        const VectorImagePtr image(new VectorImage());
        image->setBoundingBox(0, 0, box[0], box[1]);
        image->addElement(triangle(render::RenderColor::BLACK(), render::RenderColor::BLACK()));
        const RecordingRenderEnginePtr rec = engine();
        const std::string before = rec->snapshot().text();
        image->paint(nullptr, rec, nullptr, 10, 10, 32, 0.25);
        EXPECT_TRUE(rec->calls().empty());
        EXPECT_EQ(rec->snapshot().text(), before);
    }
}

// One pooled geometry per paint: after warm-up, many paints of a larger image take no memory.
TEST(VectorImageTest, PaintingTakesNoMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "memory figures are those of the normal build";
#else
    const VectorImagePtr image(new VectorImage());
    image->setBoundingBox(0, 0, 2, 1);
    for (int i = 0; i < 20; ++i) image->addElement(triangle(render::RenderColor::BLACK(), render::RenderColor::RED()));
    const render::RenderEnginePtr empty(new render::debug::RenderEngineEmpty());
    for (int i = 0; i < 10; ++i) image->paint(nullptr, empty, nullptr, 10, 10, 32, 0.5);
    const std::int64_t before = com::kest::base::freeMemory();
    for (int i = 0; i < 1000; ++i) image->paint(nullptr, empty, nullptr, 10, 10, 32, 0.5);
    EXPECT_EQ(com::kest::base::freeMemory(), before);
#endif
}

}  // namespace
