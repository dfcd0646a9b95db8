// The shared operations of the view transformations, through the affine test variant.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/AffineTestTransformation.h"
#include "support/CapturingLogWriter.h"
#include "support/GeometryFixtures.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Class.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"

namespace lang = tolv::base::java::lang;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::AffineTestTransformation;
using velmo::test::AffineTestTransformationPtr;
using velmo::test::CapturingLogWriter;
using velmo::test::parsedText;
using velmo::test::s;
using velmo::test::geo::typedOf;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;
// Degrees of latitude per metre on the sphere of radius 6371009 m.
constexpr double kDegreesPerMetre = 180.0 / (6371009.0 * kPi);

AffineTestTransformationPtr configured(const std::string& sdf) {
    AffineTestTransformationPtr t(new AffineTestTransformation());
    t->init(parsedText(sdf), StreamLocatorPtr());
    return t;
}

geo::BoundingBoxPtr box(double x, double y, double w, double h) { return new geo::BoundingBox(x, y, w, h); }

void expectBox(const geo::BoundingBoxPtr& b, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(b->x, x);
    EXPECT_DOUBLE_EQ(b->y, y);
    EXPECT_DOUBLE_EQ(b->width, w);
    EXPECT_DOUBLE_EQ(b->height, h);
}

TEST(DrawPointTransformationTest, InitReadsTheKeysWithTheirDefaults) {
    struct Case {
        const char* sdf;
        double minPosX, maxPosX, minPosY, maxPosY, maxW, maxH, maxArea, posX, posY, size;
    };
    const Case cases[] = {
        {"", -180, 180, -90, 90, kInf, kInf, kInf, 0, 0, 0},
        {"maxOutputWidth = \"800\" maxOutputHeight = \"600\"", -180, 180, -90, 90, 800, 600, 480000, 0, 0, 0},
        {"maxOutputWidth = \"800\"", -180, 180, -90, 90, 800, kInf, kInf, 0, 0, 0},
        {"maxOutputWidth = \"800\" maxOutputHeight = \"600\" maxOutputSize = \"10\"", -180, 180, -90, 90, 800, 600, 10, 0, 0, 0},
        // Clamped into the limits read just before.
        {"maxPosX = \"50\" initPosX = \"500\" initPosY = \"-100\"", -180, 50, -90, 90, kInf, kInf, kInf, 50, -90, 0},
        {"initPosX = \"12.5\" initPosY = \"3\" initSize = \"10deg\"", -180, 180, -90, 90, kInf, kInf, kInf, 12.5, 3, 10},
        // Below minSize: clamped.
        {"initSize = \"0\"", -180, 180, -90, 90, kInf, kInf, kInf, 0, 0, 1.0e-7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdf);
        const AffineTestTransformationPtr t = configured(c.sdf);
        EXPECT_EQ(t->minPosX, c.minPosX);
        EXPECT_EQ(t->maxPosX, c.maxPosX);
        EXPECT_EQ(t->minPosY, c.minPosY);
        EXPECT_EQ(t->maxPosY, c.maxPosY);
        EXPECT_EQ(t->minSize, 1.0e-7);
        EXPECT_EQ(t->maxSize, 360.0);
        EXPECT_EQ(t->maxOutputWidth, c.maxW);
        EXPECT_EQ(t->maxOutputHeight, c.maxH);
        EXPECT_EQ(t->maxOutputSize, c.maxArea);
        EXPECT_EQ(t->screenCenterX, 0.5);
        EXPECT_EQ(t->screenCenterY, 0.5);
        EXPECT_EQ(t->position->x, c.posX);
        EXPECT_EQ(t->position->y, c.posY);
        EXPECT_EQ(t->size, c.size);
    }
}

TEST(DrawPointTransformationTest, InitStoresTheLastValuesWithoutRecomputing) {
    const AffineTestTransformationPtr t = configured("screenCenterX = \"0.25\" magnification = \"2\" detail = \"3\" quality = \"4\"");
    EXPECT_EQ(t->screenCenterX, 0.25);
    EXPECT_EQ(t->magnification, 2.0);
    EXPECT_EQ(t->zoomMagnification, 1.0);
    EXPECT_EQ(t->detail, 3.0);
    EXPECT_EQ(t->quality, 4.0);
    // The scaled values were computed by the position update, before detail and quality were read.
    EXPECT_EQ(t->detailPpu, 1.0);
    EXPECT_EQ(t->qualityPpu, 1.0);
}

TEST(DrawPointTransformationTest, SetOutputRefusesBoxesOverTheLimits) {
    struct Case {
        const char* sdf;
        double width, height;
        const char* warning;  // "" when accepted or ignored silently
        bool accepted;
    };
    const Case cases[] = {
        {"maxOutputWidth = \"640\"", 800, 600, "output width too large (800>640)", false},
        {"maxOutputWidth = \"640\"", 640, 600, "", true},
        {"maxOutputHeight = \"480\"", 640, 600, "output height too large (600>480)", false},
        {"maxOutputSize = \"1000\"", 100, 20, "output size too large (2000>1000)", false},
        {"maxOutputSize = \"2000\"", 100, 20, "", true},
        {"", 0, 600, "", false},
        {"", 600, -1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sdf) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const AffineTestTransformationPtr t = configured(c.sdf);
        const auto log = CapturingLogWriter::install();
        t->setOutput(5, 6, c.width, c.height);
        if (c.accepted) {
            expectBox(t->targetBox, 5, 6, c.width, c.height);
            EXPECT_DOUBLE_EQ(t->screenCenterPoint->x, 5 + c.width / 2);
            EXPECT_DOUBLE_EQ(t->screenCenterPoint->y, 6 + c.height / 2);
        } else {
            EXPECT_TRUE(t->targetBox->isEmpty());
        }
        const std::vector<std::string> expected =
            std::string(c.warning).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning};
        EXPECT_EQ(log->messages(), expected);
    }
}

TEST(DrawPointTransformationTest, ParseSizeTakesTheNumericPrefixAndTheExactSuffix) {
    struct Case {
        const char* text;
        double expected;
        const char* warning;
    };
    const Case cases[] = {
        {"2km", 2000.0 * kDegreesPerMetre, ""},
        {"3m", 3.0 * kDegreesPerMetre, ""},
        {"5dm", 0.5 * kDegreesPerMetre, ""},
        {"10deg", 10.0, ""},
        {"5", 5.0, ""},
        {"5mi", 5.0, "unknown size extension mi"},
        {"2KM", 2.0, "unknown size extension KM"},
        {"1e3m", 1.0, "unknown size extension e3m"},
        {"1E3m", 1000.0 * kDegreesPerMetre, ""},
        {"km", 0.0, ""},
        {"", 0.0, ""},
        {"+-E", 0.0, ""},
    };
    // At latitude 0 the longitude and latitude factors agree.
    const AffineTestTransformationPtr t(new AffineTestTransformation());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto log = CapturingLogWriter::install();
        EXPECT_NEAR(t->parseSize(s(c.text)), c.expected, 1e-15 * std::fabs(c.expected));
        const std::vector<std::string> expected =
            std::string(c.warning).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning};
        EXPECT_EQ(log->messages(), expected);
    }
}

TEST(DrawPointTransformationTest, PositionAndSizeAreClampedIntoTheLimits) {
    const AffineTestTransformationPtr t(new AffineTestTransformation());
    t->setPosition(200, 100);
    EXPECT_EQ(t->position->x, 180.0);
    EXPECT_EQ(t->position->y, 90.0);
    t->setView(-500, -500, 1000);
    EXPECT_EQ(t->position->x, -180.0);
    EXPECT_EQ(t->position->y, -90.0);
    EXPECT_EQ(t->size, 360.0);
    t->setSize(-1.0, false);
    EXPECT_EQ(t->size, -1.0);
}

TEST(DrawPointTransformationTest, RotationsAreNormalised) {
    struct Case {
        double turns;
        double expected;
    };
    const Case cases[] = {{0.25, kPi / 2}, {-0.25, 3 * kPi / 2}, {1.0, 0.0}};
    for (const Case& c : cases) {
        const AffineTestTransformationPtr t(new AffineTestTransformation());
        t->rotate(c.turns);
        EXPECT_NEAR(t->rotation, c.expected, 1e-12) << c.turns;
    }
    const AffineTestTransformationPtr t(new AffineTestTransformation());
    t->setDirection(0, 1);  // north: no rotation
    EXPECT_NEAR(t->rotation, 0.0, 1e-12);
    t->setDirection(1, 0);  // east: angle 0 - pi/2, normalised
    EXPECT_NEAR(t->rotation, 3 * kPi / 2, 1e-12);
}

TEST(DrawPointTransformationTest, InterpolateTakesTheShorterWayRound) {
    const AffineTestTransformationPtr a(new AffineTestTransformation());
    const AffineTestTransformationPtr b(new AffineTestTransformation());
    a->setView(0, 0, 2);
    b->setView(10, 20, 4);
    a->setRotation(0.1);
    b->setRotation(2 * kPi - 0.1);
    const DrawPointTransformationPtr c = a->interpolate(b, 0.5);
    EXPECT_EQ(c->getClass().get(), AffineTestTransformation::classInfo().get());
    EXPECT_DOUBLE_EQ(c->position->x, 5.0);
    EXPECT_DOUBLE_EQ(c->position->y, 10.0);
    EXPECT_DOUBLE_EQ(c->size, 3.0);
    EXPECT_LT(std::fmin(c->rotation, 2 * kPi - c->rotation), 1e-12);
    // Clamped by the limits of the instance it starts from.
    a->maxPosX = 2.0;
    EXPECT_EQ(a->interpolate(b, 1.0)->position->x, 2.0);
}

TEST(DrawPointTransformationTest, ShowBoxFitsTheLongerSide) {
    const AffineTestTransformationPtr t(new AffineTestTransformation());
    t->setView(7, 8, 9);
    t->showBox(geo::BoundingBoxPtr(new geo::BoundingBox()), 0.1, 0, 100);
    t->showBox(geo::BoundingBoxPtr(new geo::BoundingBox()));
    EXPECT_EQ(t->position->x, 7.0);
    EXPECT_EQ(t->size, 9.0);

    t->showBox(box(0, 0, 2, 1), 0.1, 0, 100);
    EXPECT_DOUBLE_EQ(t->size, 2.2);
    EXPECT_DOUBLE_EQ(t->position->x, 1.0);
    EXPECT_DOUBLE_EQ(t->position->y, 0.5);
    t->showBox(box(0, 0, 2, 1), 0.1, 3, 100);
    EXPECT_EQ(t->size, 3.0);
    t->showBox(box(0, 0, 1, 4));
    EXPECT_EQ(t->size, 4.0);
}

TEST(DrawPointTransformationTest, PlacingAMapPointAtAScreenPoint) {
    // x' = 2x, y' = -2y + 100 on a 100 x 100 output: the centre pixel is (50, 50).
    const AffineTestTransformationPtr t(new AffineTestTransformation(2, 0, -2, 100));
    t->setOutput(0, 0, 100, 100);
    ASSERT_TRUE(t->setPosition(10, 20, 30, 40));
    // Pixel (30, 40) inverts to (15, 30): the position moves by (10 - 15, 20 - 30).
    EXPECT_DOUBLE_EQ(t->position->x, 5.0);
    EXPECT_DOUBLE_EQ(t->position->y, 10.0);

    t->setRotation(1.0);
    ASSERT_TRUE(t->setSizeAndRotation(30, 40, 7, 8.0));
    EXPECT_EQ(t->size, 7.0);
    EXPECT_EQ(t->rotation, 8.0);  // not normalised

    t->failInverse = box(29, 39, 2, 2);
    EXPECT_FALSE(t->setSizeAndRotation(30, 40, 9, 1.0));
    EXPECT_EQ(t->size, 7.0);
    EXPECT_FALSE(t->setPosition(1, 2, 30, 40));
    EXPECT_EQ(t->position->x, 1.0);  // the first step happened
}

TEST(DrawPointTransformationTest, EqualityIgnoresTheScaleFactors) {
    const AffineTestTransformationPtr a(new AffineTestTransformation());
    const AffineTestTransformationPtr b(new AffineTestTransformation(3, 1, 3, 1));
    a->setView(1, 2, 3);
    b->setView(1, 2, 3);
    b->setMagnification(5);
    b->setDensity(2);
    b->setQuality(4);
    b->maxOutputWidth = 10;
    b->setProjection(geo::ProjectionProj4::gaussKrueger3());
    EXPECT_TRUE(a->equals(DrawPointTransformationPtr(b)));
    EXPECT_FALSE(a->equals(lang::ObjectPtr(b)));  // the identity form
    EXPECT_FALSE(a->equals(DrawPointTransformationPtr()));
    b->setSize(4.0);
    EXPECT_FALSE(a->equals(DrawPointTransformationPtr(b)));
    b->setSize(3.0);
    b->minPosX = -1;
    EXPECT_FALSE(a->equals(DrawPointTransformationPtr(b)));
}

TEST(DrawPointTransformationTest, CopyIsDeepAndTheInstanceCopyShares) {
    const AffineTestTransformationPtr t(new AffineTestTransformation(2, 0, 2, 0));
    const geo::alg::BBClippingEnginePtr engine(new geo::alg::BBClippingEngine());
    t->setClippingEngine(engine);
    t->setOutput(0, 0, 100, 50);
    t->setView(3, 4, 5);
    t->setProjection(geo::ProjectionProj4::gaussKrueger3());

    const DrawPointTransformationPtr c = t->copy();
    EXPECT_EQ(c->getClass().get(), AffineTestTransformation::classInfo().get());
    EXPECT_TRUE(c->equals(DrawPointTransformationPtr(t)));
    EXPECT_NE(c->position.get(), t->position.get());
    EXPECT_NE(c->targetBox.get(), t->targetBox.get());
    EXPECT_EQ(c->clippingEngine.get(), engine.get());
    ASSERT_FALSE(c->projection.isNull());
    EXPECT_NE(c->projection.get(), t->projection.get());
    EXPECT_TRUE(c->projection->equals(lang::ObjectPtr(t->projection)));
    EXPECT_EQ(c->ppu, t->ppu);
    EXPECT_EQ(c->sourceRegion->getSize(), 1);
    c->setPosition(9, 9);
    c->setOutput(0, 0, 10, 10);
    EXPECT_EQ(t->position->x, 3.0);
    expectBox(t->targetBox, 0, 0, 100, 50);

    const AffineTestTransformationPtr noProjection(new AffineTestTransformation());
    EXPECT_TRUE(noProjection->copy()->projection.isNull());

    // The runtime's instance copy shares the member objects.
    const AffineTestTransformationPtr shared{lang::ObjectPtr(t->newCopy())};
    EXPECT_EQ(shared->position.get(), t->position.get());
    EXPECT_EQ(shared->targetBox.get(), t->targetBox.get());
    EXPECT_EQ(shared->projection.get(), t->projection.get());
    EXPECT_EQ(shared->size, 5.0);
}

TEST(DrawPointTransformationTest, BoxesGoThroughTheirFourCorners) {
    // x' = 2x + 10, y' = -3y + 50.
    const AffineTestTransformationPtr t(new AffineTestTransformation(2, 10, -3, 50));
    const geo::BoundingBoxPtr b = box(1, 2, 3, 4);
    ASSERT_TRUE(t->transform(b));
    expectBox(b, 12, 32, 6, 12);

    const geo::BoundingRegionPtr region(new geo::BoundingRegion());
    ASSERT_TRUE(t->inverseTransform(box(12, 32, 6, 12), region));
    ASSERT_EQ(region->getSize(), 1);
    expectBox(region->getBox(0), 1, 2, 3, 4);

    const geo::BoundingBoxPtr none = box(1, 2, -1, 4);
    EXPECT_TRUE(t->transform(none));
    expectBox(none, 1, 2, -1, 4);
    EXPECT_TRUE(t->inverseTransform(none, region));
    EXPECT_EQ(region->getSize(), 0);

    // Only the last corner (4, 6) fails.
    t->failForward = box(3.5, 5.5, 1, 1);
    const geo::BoundingBoxPtr kept = box(1, 2, 3, 4);
    EXPECT_FALSE(t->transform(kept));
    expectBox(kept, 1, 2, 3, 4);
    region->add(7, 8, 9, 10);
    t->failInverse = box(17, 43, 2, 2);
    EXPECT_FALSE(t->inverseTransform(box(12, 32, 6, 12), region));
    ASSERT_EQ(region->getSize(), 1);
    expectBox(region->getBox(0), 7, 8, 9, 10);
}

TEST(DrawPointTransformationTest, UpdateWarnsAndKeepsTheRegionItCannotInvert) {
    struct Case {
        double failX, failY;  // a failing 2 x 2 pixel box around this point
        std::vector<std::string> warnings;
        bool sourceKept, extendedKept;
    };
    // Output (0, 0, 100, 100) with margin 10: the extended corners lie 10 px outside.
    const Case cases[] = {
        {0, 0, {"inverse transformation of source bb failed"}, true, false},
        {110, 110, {"inverse transformation of extended source bb failed"}, false, true},
        {500, 500, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failX);
        const AffineTestTransformationPtr t(new AffineTestTransformation(1, 0, 1, 0));
        t->setOutput(0, 0, 100, 100);
        t->setMargin(10);
        t->sourceRegion->clear();
        t->sourceRegion->add(1, 1, 1, 1);
        t->extendedSourceRegion->clear();
        t->extendedSourceRegion->add(2, 2, 2, 2);
        t->failInverse = box(c.failX - 1, c.failY - 1, 2, 2);
        const auto log = CapturingLogWriter::install();
        t->update();
        EXPECT_EQ(log->messages(), c.warnings);
        ASSERT_EQ(t->sourceRegion->getSize(), 1);
        ASSERT_EQ(t->extendedSourceRegion->getSize(), 1);
        if (c.sourceKept) {
            expectBox(t->sourceRegion->getBox(0), 1, 1, 1, 1);
        } else {
            expectBox(t->sourceRegion->getBox(0), 0, 0, 100, 100);
        }
        if (c.extendedKept) {
            expectBox(t->extendedSourceRegion->getBox(0), 2, 2, 2, 2);
        } else {
            expectBox(t->extendedSourceRegion->getBox(0), -10, -10, 120, 120);
        }
    }
}

// x' = 8x, y' = 8y on (0, 0, 100, 100) with margin 10: the clip box is (-10, -10, 120, 120),
// and one pixel of generalisation is 0.125 map units (all values exact in binary).
AffineTestTransformationPtr shapeView(bool withEngine) {
    const AffineTestTransformationPtr t(new AffineTestTransformation(8, 0, 8, 0));
    if (withEngine) t->setClippingEngine(new geo::alg::BBClippingEngine());
    t->setOutput(0, 0, 100, 100);
    t->setMargin(10);
    EXPECT_EQ(t->generalizationTolerance, 0.125);
    return t;
}

geo::shape::ShapePtr lineShape(std::initializer_list<std::pair<double, double>> points) {
    const geo::shape::DoubleGeometryShapePtr g(new geo::shape::DoubleGeometryShape());
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            g->startLine(x, y);
        } else {
            g->lineTo(x, y);
        }
        first = false;
    }
    return geo::shape::ShapePtr(g.get());
}

velmo::test::geo::TypedPoints line(std::initializer_list<std::pair<double, double>> points) {
    const geo::shape::ShapePtr s = lineShape(points);
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    s->getGeometry(g);
    return typedOf(g);
}

TEST(DrawPointTransformationTest, ShapesInsideAreGeneralisedThenTransformed) {
    for (const bool withEngine : {true, false}) {
        const AffineTestTransformationPtr t = shapeView(withEngine);
        const geo::DoubleGeometryPtr target(new geo::DoubleGeometry());
        // The second point lies within 0.125 of the first on both axes and goes; the third is
        // within 0.125 of the second, so the second does not come back before it.
        ASSERT_TRUE(t->transformShape(lineShape({{1, 1}, {1.0625, 1.0625}, {1.1875, 1.0625}, {3, 1}, {3, 4}}), target));
        EXPECT_EQ(typedOf(target), line({{8, 8}, {9.5, 8.5}, {24, 8}, {24, 32}}));

        ASSERT_TRUE(t->transformShape(geo::shape::ShapePtr(new geo::shape::DoublePointShape(2, 3)), target));
        ASSERT_EQ(target->size, 1);
        EXPECT_EQ(target->x->data[0], 16.0);
        EXPECT_EQ(target->y->data[0], 24.0);
    }
}

TEST(DrawPointTransformationTest, ShapesAcrossTheBoxAreClippedToTheExtendedBox) {
    const AffineTestTransformationPtr t = shapeView(true);
    const geo::DoubleGeometryPtr target(new geo::DoubleGeometry());
    ASSERT_TRUE(t->transformShape(lineShape({{5, 5}, {15, 5}}), target));
    EXPECT_EQ(typedOf(target), line({{40, 40}, {110, 40}}));

    // An area over the box corner keeps the corner (110, 110).
    const geo::shape::DoubleGeometryShapePtr area(new geo::shape::DoubleGeometryShape());
    area->startArea(5, 5);
    area->lineTo(15, 5);
    area->lineTo(15, 15);
    area->lineTo(5, 15);
    ASSERT_TRUE(t->transformShape(geo::shape::ShapePtr(area.get()), target));
    const geo::BoundingBoxPtr bounds(new geo::BoundingBox());
    target->extendBoundingBox(bounds);
    expectBox(bounds, 40, 40, 70, 70);
    bool corner = false;
    for (std::int32_t i = 0; i < target->size; ++i) {
        corner = corner || (target->x->data[i] == 110.0 && target->y->data[i] == 110.0);
    }
    EXPECT_TRUE(corner);

    // A point outside leaves nothing, or with markEmptyParts one empty-part mark.
    const geo::shape::ShapePtr outside(new geo::shape::DoublePointShape(50, 50));
    ASSERT_TRUE(t->transformShape(outside, target));
    EXPECT_EQ(target->size, 0);
    ASSERT_TRUE(t->transformShape(outside, target, true));
    ASSERT_EQ(target->size, 1);
    EXPECT_EQ(target->kinds->data[0], -1);
}

TEST(DrawPointTransformationTest, WithoutAnEngineNothingIsClipped) {
    const AffineTestTransformationPtr t = shapeView(false);
    const geo::DoubleGeometryPtr target(new geo::DoubleGeometry());
    ASSERT_TRUE(t->transformShape(lineShape({{5, 5}, {15, 5}}), target));
    EXPECT_EQ(typedOf(target), line({{40, 40}, {120, 40}}));
    const geo::DoubleGeometryPtr source(new geo::DoubleGeometry());
    lineShape({{5, 5}, {15, 5}})->getGeometry(source);
    ASSERT_TRUE(t->transformClipped(source, target));
    EXPECT_EQ(typedOf(target), line({{40, 40}, {120, 40}}));

    // The clip extension still moves the box; a null engine is stored, not called.
    t->setClipExtension(5);
    expectBox(t->extendedTargetBox, -5, -5, 110, 110);
    const AffineTestTransformationPtr u = shapeView(true);
    u->setClippingEngine(geo::alg::BBClippingEnginePtr());
    EXPECT_TRUE(u->clippingEngine.isNull());
    ASSERT_TRUE(u->transformShape(lineShape({{5, 5}, {15, 5}}), target));
    EXPECT_EQ(typedOf(target), line({{40, 40}, {120, 40}}));
}

TEST(DrawPointTransformationTest, MetresPerPixelAndItsFailureCodes) {
    // x' = 100x + 50, y' = -100y + 50 on (0, 0, 100, 100): the edge midpoints are (-0.5, 0) and
    // (0.5, 0), one degree of the equator, 111195.08372419141 m on the sphere.
    const AffineTestTransformationPtr t(new AffineTestTransformation(100, 50, -100, 50));
    t->setOutput(0, 0, 100, 100);
    EXPECT_DOUBLE_EQ(t->getMetresPerPixel(), 111195.08372419141 / 100);
    EXPECT_DOUBLE_EQ(t->getPixelsPerMeter(), 100 / 111195.08372419141);
    t->failInverse = box(-1, 49, 2, 2);
    EXPECT_EQ(t->getMetresPerPixel(), -1.0);
    EXPECT_EQ(t->getPixelsPerMeter(), -1.0);
    t->failInverse = box(99, 49, 2, 2);
    EXPECT_EQ(t->getMetresPerPixel(), -2.0);
    EXPECT_EQ(t->getPixelsPerMeter(), -2.0);
}

}  // namespace
