#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "support/Failures.h"
#include "support/MemoryStreamLocator.h"
#include "support/RecordingRenderEngine.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/layout/street/symbol/SymbolPainterSVG.h"
#include "toolkit/layout/street/symbol/SymbolPainterVector.h"
#include "toolkit/layout/svg/SVGImage.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;
namespace svg = ::com::kest::map::tarnel::layout::svg;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterSVG;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterSVGPtr;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterVector;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterVectorPtr;

constexpr double kDegrees30 = std::numbers::pi / 6;

struct SymbolCase {
    double placement[5];  // x, y, size, anchor x, anchor y
    double matrix[6];     // m0 .. m5
};

// Printed by tools/AffineTransformOracle.java under OpenJDK 17 (headless): java.awt.geom.AffineTransform
// translate (x, y) . rotate (30 degrees) . scale (size) . translate (-anchor).
const SymbolCase kSymbolCases[] = {
    {{100.0, 50.0, 20.0, 0.5, 0.5}, {17.320508075688775, -9.999999999999998, 96.33974596215562, 9.999999999999998, 17.320508075688775, 36.33974596215562}},
    {{10.0, 20.0, 8.0, 0.0, 0.0}, {6.92820323027551, -3.9999999999999996, 10.0, 3.9999999999999996, 6.92820323027551, 20.0}},
    {{-3.5, 7.25, 40.0, 0.25, 1.0}, {34.64101615137755, -19.999999999999996, 7.839745962155609, 19.999999999999996, 34.64101615137755, -32.39101615137755}},
    {{64.0, 32.0, 1.0, 1.0, 0.5}, {0.8660254037844387, -0.49999999999999994, 63.38397459621556, 0.49999999999999994, 0.8660254037844387, 31.06698729810778}},
};

void expectMatrix(const geo::AffineMatrixPtr& m, const double (&e)[6]) {
    const double got[6] = {m->m0, m->m1, m->m2, m->m3, m->m4, m->m5};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], e[i], 1e-12 * (1 + std::fabs(e[i]))) << "m" << i;
}

// A drawing of box (0, 0, 2, 1) with its reference point at (1, 0.5).
svg::VectorImagePtr twoByOne() {
    const svg::VectorImagePtr image(new svg::VectorImage());
    image->setBoundingBox(0, 0, 2, 1);
    image->setReferencePoint(1, 0.5);
    return image;
}

TEST(SymbolPainterVectorTest, TransformationMatchesTheIndependentComposition) {
    for (const SymbolCase& c : kSymbolCases) {
        SCOPED_TRACE(std::to_string(c.placement[0]) + "," + std::to_string(c.placement[1]));
        const SymbolPainterVectorPtr p(new SymbolPainterVector());
        p->setAnchor(c.placement[3], c.placement[4]);
        p->computeTransformation(nullptr, c.placement[0], c.placement[1], c.placement[2], kDegrees30);
        expectMatrix(p->transformation, c.matrix);
    }
}

TEST(SymbolPainterVectorTest, AnchorStaysAtThePositionUnderRotation) {
    const SymbolPainterVectorPtr p(new SymbolPainterVector());
    p->setAnchor(0.3, 0.8);
    for (const double angle : {0.0, kDegrees30, 1.5707963267948966, 2.5, -1.2}) {
        SCOPED_TRACE(angle);
        p->computeTransformation(nullptr, 40, -7, 16, angle);
        const geo::DoublePointPtr q(new geo::DoublePoint(0.3, 0.8));
        p->transformation->transform(q);
        EXPECT_NEAR(q->x, 40, 1e-12);
        EXPECT_NEAR(q->y, -7, 1e-12);
    }
}

// (0, 0, 2, 1) at size 10 and 30 degrees, anchor (0, 0) at (10, 20): the corners go to (10, 20),
// (10 + 20 cos 30, 20 + 20 sin 30), (10 - 10 sin 30, 20 + 10 cos 30) and their sum less (10, 20),
// so x runs from 5 to 10 + 10 sqrt 3 and y from 20 to 30 + 5 sqrt 3.
TEST(SymbolPainterVectorTest, RotatedBoxEnclosesAllFourCorners) {
    const SymbolPainterVectorPtr p(new SymbolPainterVector());
    p->setVectorImage(twoByOne());
    const geo::BoundingBoxPtr out(new geo::BoundingBox());
    p->getBoundingBox(nullptr, nullptr, 10, 20, 10, kDegrees30, out);
    const double root3 = std::sqrt(3.0);
    EXPECT_NEAR(out->x, 5, 1e-12);
    EXPECT_NEAR(out->y, 20, 1e-12);
    EXPECT_NEAR(out->width, 5 + 10 * root3, 1e-12);
    EXPECT_NEAR(out->height, 10 + 5 * root3, 1e-12);
    // The image's own box is left alone.
    EXPECT_EQ(p->vectorImage->boundingBox->width, 2);

    struct Case {
        double px, py, tolerance;
        bool hit;
    };
    // The edges as computed, which lie within rounding of the hand values above.
    const double left = out->x, top = out->y, right = out->x + out->width, bottom = out->y + out->height;
    const Case cases[] = {
        {left, top, 0, true},         {right, bottom, 0, true},
        {4, 25, 0, false},            {4, 25, 1.5, true},
        {left, top, -1, true},        {4.5, 19.5, -1, false},
        {27.5, 39, 0.5, true},        {27.5, 39.5, 0.5, false},
        {left - 0.01, 25, 0, false},  {20, bottom + 0.01, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py) + " tolerance " + std::to_string(c.tolerance));
        EXPECT_EQ(p->contains(nullptr, nullptr, 10, 20, 10, kDegrees30, c.px, c.py, c.tolerance), c.hit);
    }
}

TEST(SymbolPainterVectorTest, PaintDrawsThroughTheComputedMatrix) {
    const svg::VectorImagePtr image = twoByOne();
    const svg::VectorDrawElementPtr e(new svg::VectorDrawElement());
    e->fillColor = ::com::kest::map::tarnel::render::RenderColor::RED();
    image->addElement(e);
    const SymbolPainterVectorPtr p(new SymbolPainterVector());
    p->setVectorImage(image);
    p->setAnchor(1, 0.5);
    const velmo::test::RecordingRenderEnginePtr engine(new velmo::test::RecordingRenderEngine());
    p->paint(nullptr, engine, nullptr, 30, 40, 10, 0);
    EXPECT_EQ(p->transformation->m2, 20);
    EXPECT_EQ(p->transformation->m5, 35);
    EXPECT_FALSE(engine->calls().empty());
}

TEST(SymbolPainterVectorTest, WithoutImageTheBoxAndPaintFailCleanly) {
    const SymbolPainterVectorPtr p(new SymbolPainterVector());
    const geo::BoundingBoxPtr out(new geo::BoundingBox());
    const velmo::test::RecordingRenderEnginePtr engine(new velmo::test::RecordingRenderEngine());
    EXPECT_THROW(p->getBoundingBox(nullptr, nullptr, 0, 0, 1, 0, out), lang::NullPointerExceptionPtr);
    EXPECT_THROW(p->contains(nullptr, nullptr, 0, 0, 1, 0, 0, 0, 0), lang::NullPointerExceptionPtr);
    EXPECT_THROW(p->paint(nullptr, engine, nullptr, 0, 0, 1, 0), lang::NullPointerExceptionPtr);
}

TEST(SymbolPainterVectorTest, CopySharesAnchorImageAndMatrix) {
    const SymbolPainterVectorPtr p(new SymbolPainterVector());
    p->setVectorImage(twoByOne());
    const SymbolPainterVectorPtr copy(new SymbolPainterVector(*p));
    EXPECT_EQ(copy->anchor.get(), p->anchor.get());
    EXPECT_EQ(copy->vectorImage.get(), p->vectorImage.get());
    EXPECT_EQ(copy->transformation.get(), p->transformation.get());
    copy->setAnchor(0.5, 0.5);
    EXPECT_EQ(p->anchor->x, 0.5);
}

// 40 x 20 units, normalised to (0, 0, 1, 0.5); the element named anchor is centred on (10, 20),
// that is (0.25, 0.5).
const char* const kPin =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
    "<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" style=\"fill:#f00\"/>"
    "<rect id=\"anchor\" x=\"9\" y=\"19\" width=\"2\" height=\"2\"/></svg>";

SymbolPainterSVGPtr svgPainter(const std::string& settings, const velmo::test::MemoryStreamLocatorPtr& files) {
    const SymbolPainterSVGPtr p(new SymbolPainterSVG());
    p->init(velmo::test::parsedText("file = \"pin.svg\" " + settings), files);
    return p;
}

velmo::test::MemoryStreamLocatorPtr pinFiles() {
    const velmo::test::MemoryStreamLocatorPtr files(new velmo::test::MemoryStreamLocator());
    files->add("pin.svg", kPin);
    return files;
}

TEST(SymbolPainterSVGTest, ConfiguredAnchorInEitherSpelling) {
    for (const char* text : {"\"0.5,1\"", "\"0.5 1\"", "\"0.5, 1\""}) {
        SCOPED_TRACE(text);
        const SymbolPainterSVGPtr p = svgPainter(std::string("anchor = ") + text, pinFiles());
        EXPECT_TRUE(p->anchorSet);
        EXPECT_EQ(p->anchor->x, 0.5);
        EXPECT_EQ(p->anchor->y, 1.0);
        EXPECT_TRUE(svg::SVGImage::classInfo()->isInstance(p->vectorImage));
        // A configured anchor is kept.
        p->computeTransformation(nullptr, 0, 0, 10, 0);
        EXPECT_EQ(p->anchor->x, 0.5);
    }
    EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([] { svgPainter("anchor = \"0.5\"", pinFiles()); }),
              "<no exception>");
    const SymbolPainterSVGPtr lenient = svgPainter("anchor = \"2x,abc\"", pinFiles());
    EXPECT_EQ(lenient->anchor->x, 2.0);
    EXPECT_EQ(lenient->anchor->y, 0.0);
}

TEST(SymbolPainterSVGTest, AnchorComesFromTheReferencePointOnce) {
    const SymbolPainterSVGPtr p = svgPainter("", pinFiles());
    EXPECT_FALSE(p->anchorSet);
    const geo::BoundingBoxPtr out(new geo::BoundingBox());
    p->getBoundingBox(nullptr, nullptr, 100, 100, 40, 0, out);
    EXPECT_TRUE(p->anchorSet);
    EXPECT_DOUBLE_EQ(p->anchor->x, 0.25);
    EXPECT_DOUBLE_EQ(p->anchor->y, 0.5);
    EXPECT_DOUBLE_EQ(out->x, 90);
    EXPECT_DOUBLE_EQ(out->y, 80);
    EXPECT_DOUBLE_EQ(out->width, 40);
    EXPECT_DOUBLE_EQ(out->height, 20);

    // A later answer of the image does not move the anchor.
    p->vectorImage->setReferencePoint(0, 0);
    p->computeTransformation(nullptr, 0, 0, 10, 0);
    EXPECT_DOUBLE_EQ(p->anchor->x, 0.25);
    EXPECT_DOUBLE_EQ(p->anchor->y, 0.5);
}

// An image that could not be read answers an empty box: the anchor waits for a usable one.
TEST(SymbolPainterSVGTest, UnusableBoxLeavesTheAnchorUnset) {
    const SymbolPainterSVGPtr p(new SymbolPainterSVG());
    const svg::VectorImagePtr image(new svg::VectorImage());
    image->setReferencePoint(5, 5);
    p->setVectorImage(image);
    const double empty[] = {-1, 0, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double side : empty) {
        SCOPED_TRACE(side);
        image->setBoundingBox(0, 0, side, side);
        p->computeTransformation(nullptr, 30, 40, 10, 0);
        EXPECT_FALSE(p->anchorSet);
        EXPECT_EQ(p->transformation->m2, 30);
        EXPECT_EQ(p->transformation->m5, 40);
    }
    image->setBoundingBox(0, 0, 10, 4);
    p->computeTransformation(nullptr, 30, 40, 10, 0);
    EXPECT_TRUE(p->anchorSet);
    EXPECT_DOUBLE_EQ(p->anchor->x, 0.5);
    EXPECT_DOUBLE_EQ(p->anchor->y, 0.5);
    EXPECT_DOUBLE_EQ(p->transformation->m2, 25);
    EXPECT_DOUBLE_EQ(p->transformation->m5, 35);
}

TEST(SymbolPainterSVGTest, CopyKeepsTheAnchorState) {
    const SymbolPainterSVGPtr p = svgPainter("anchor = \"0.1 0.2\"", pinFiles());
    const SymbolPainterSVGPtr copy(new SymbolPainterSVG(*p));
    EXPECT_TRUE(copy->anchorSet);
    EXPECT_EQ(copy->anchor.get(), p->anchor.get());
    EXPECT_EQ(copy->vectorImage.get(), p->vectorImage.get());
}

}  // namespace
