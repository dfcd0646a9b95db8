// The plate carree view: its reference latitude, matrices, pan and scale readings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/GeometryFixtures.h"
#include "support/SdfValues.h"
#include "support/ViewFixtures.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformationPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::parsedText;

namespace {

constexpr double kPi = 3.141592653589793;

double cosDegrees(double d) { return std::cos(d * kPi / 180.0); }

TEST(LinearPointTransformationTest, ReferenceLatitudeOfTheCorrection) {
    struct Case {
        const char* sdf;
        double latitude, size;
        double expected;
    };
    const Case cases[] = {
        {"", 50, 2, cosDegrees(48)},
        {"", 70, 2, cosDegrees(58)},  // lowered to 60 first
        {"", 1, 2, 1.0},              // spans the equator
        {"", -50, 2, cosDegrees(-48)},
        {"", -75, 2, cosDegrees(-58)},
        {"minimizeVerticalStretch = \"false\"", 50, 2, cosDegrees(50)},
        {"minimizeVerticalStretch = \"false\"", 70, 2, cosDegrees(70)},
        {"autoAdjustByLatitude = \"false\" adjustByLatitude = \"45\"", 50, 2, 0.7071067811865476},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sdf) + " " + std::to_string(c.latitude));
        const LinearPointTransformationPtr t(new LinearPointTransformation());
        t->init(parsedText(c.sdf), StreamLocatorPtr());
        t->setOutput(0, 0, 200, 100);
        t->setView(10, c.latitude, c.size);
        EXPECT_NEAR(t->correction, c.expected, 1e-15);
        EXPECT_DOUBLE_EQ(t->computePixelsPerUnit(), c.expected * 100);
        EXPECT_DOUBLE_EQ(t->ppu, c.expected * 100);
    }
    const LinearPointTransformationPtr fresh(new LinearPointTransformation());
    fresh->init(parsedText(""), StreamLocatorPtr());
    EXPECT_DOUBLE_EQ(fresh->correction, cosDegrees(1));  // until an update
}

LinearPointTransformationPtr handBuilt() {
    const LinearPointTransformationPtr t(new LinearPointTransformation());
    t->setAutoAdjustByLatitude(false);
    t->setOutput(0, 0, 200, 100);
    t->setView(10, 50, 2);
    return t;
}

TEST(LinearPointTransformationTest, PointsThroughTheMatrix) {
    const LinearPointTransformationPtr t = handBuilt();
    EXPECT_EQ(t->pixelsPerDegree, 100.0);
    velmo::test::expectRoundTrips(t, {{11, 50, 200, 50}, {10, 51, 100, -50}, {10, 50, 100, 50}, {9.5, 49.5, 50, 100}});
    // The visible map box: the inverse of the output.
    ASSERT_EQ(t->getSourceRegion()->getSize(), 1);
    const geo::BoundingBoxPtr visible = t->getSourceRegion()->getBox(0);
    EXPECT_NEAR(visible->x, 9.0, 1e-12);
    EXPECT_NEAR(visible->y, 49.5, 1e-12);
    EXPECT_NEAR(visible->width, 2.0, 1e-12);
    EXPECT_NEAR(visible->height, 1.0, 1e-12);

    // Rotated a quarter turn: east points down the screen.
    t->setRotation(kPi / 2);
    const geo::DoublePointPtr east(new geo::DoublePoint(11, 50));
    t->transform(east);
    EXPECT_NEAR(east->x, 100.0, 1e-9);
    EXPECT_NEAR(east->y, 150.0, 1e-9);

    const geo::PerspectiveMatrixPtr m(new geo::PerspectiveMatrix());
    handBuilt()->getDrawMatrix(m);
    EXPECT_DOUBLE_EQ(m->m0, 100.0);
    EXPECT_DOUBLE_EQ(m->m1, 0.0);
    EXPECT_DOUBLE_EQ(m->m2, -900.0);
    EXPECT_DOUBLE_EQ(m->m3, 0.0);
    EXPECT_DOUBLE_EQ(m->m4, -100.0);
    EXPECT_DOUBLE_EQ(m->m5, 5050.0);
}

// x' = 100 x - 900, y' = -100 y + 5050; a quarter turn about the screen centre (100, 50) makes
// it x' = 100 + 100 (y - 50), y' = 50 + 100 (x - 10). A box is the box of its corners' images.
TEST(LinearPointTransformationTest, BoxesThroughTheMatrix) {
    const LinearPointTransformationPtr t = handBuilt();
    struct Case {
        double rotation;
        double x, y, width, height;
    };
    for (const Case& c : {Case{0, 50, 50, 100, 50}, Case{kPi / 2, 50, 0, 50, 100}}) {
        SCOPED_TRACE(c.rotation);
        t->setRotation(c.rotation);
        const geo::BoundingBoxPtr b(new geo::BoundingBox(9.5, 49.5, 1, 0.5));
        ASSERT_TRUE(t->transform(b));
        EXPECT_NEAR(b->x, c.x, 1e-9);
        EXPECT_NEAR(b->y, c.y, 1e-9);
        EXPECT_NEAR(b->width, c.width, 1e-9);
        EXPECT_NEAR(b->height, c.height, 1e-9);
    }

    // An empty box stays as it is.
    const geo::BoundingBoxPtr none(new geo::BoundingBox(1, 2, -1, 4));
    EXPECT_TRUE(t->transform(none));
    EXPECT_EQ(none->x, 1.0);
    EXPECT_EQ(none->width, -1.0);
}

TEST(LinearPointTransformationTest, PanMovesByOutputWidths) {
    const LinearPointTransformationPtr t = handBuilt();
    t->pan(0, 0);
    EXPECT_NEAR(t->position->x, 10.0, 1e-12);
    EXPECT_NEAR(t->position->y, 50.0, 1e-12);
    t->pan(1, 0);  // one output width, 2 degrees, east
    EXPECT_NEAR(t->position->x, 12.0, 1e-12);
    EXPECT_NEAR(t->position->y, 50.0, 1e-12);
    t->pan(0, 0.5);  // half the height, 0.5 degrees, north
    EXPECT_NEAR(t->position->y, 50.5, 1e-12);
}

TEST(LinearPointTransformationTest, ScaleReadingsAtTheEquator) {
    // 100 px wide over 1 degree at latitude 0: the correction is 1.
    const LinearPointTransformationPtr t(new LinearPointTransformation());
    t->setOutput(0, 0, 100, 100);
    t->setView(0, 0, 1);
    EXPECT_DOUBLE_EQ(t->correction, 1.0);
    EXPECT_DOUBLE_EQ(t->getMetresPerPixel(), 111195.08372419141 / 100);
    EXPECT_DOUBLE_EQ(t->getPixelsPerMeter(), 100 / 111195.08372419141);

    // max(100, 100) / metres per degree * m: 1 m per pixel over 100 px.
    t->setMetresPerPixel(1.0);
    EXPECT_DOUBLE_EQ(t->size, 100.0 / 111195.08372419141);
}

TEST(LinearPointTransformationTest, ShapesBeforeTheFirstOutputUseThePlainGeneraliser) {
    const LinearPointTransformationPtr t(new LinearPointTransformation());
    ASSERT_EQ(t->extendedSourceRegion->getSize(), 0);
    const geo::shape::DoubleGeometryShapePtr s(new geo::shape::DoubleGeometryShape());
    s->startLine(1, 2);
    s->lineTo(3, 4);
    const geo::DoubleGeometryPtr target(new geo::DoubleGeometry());
    // Identity matrices, no engine: the line comes back as it was.
    ASSERT_TRUE(t->transformShape(geo::shape::ShapePtr(s.get()), target));
    EXPECT_EQ(velmo::test::geo::typedOf(target), velmo::test::geo::typedOf(geo::DoubleGeometryPtr(s.get())));
}

TEST(LinearPointTransformationTest, ShapesWithAndWithoutAnEngine) {
    // 100 pixels a degree around (10, 50) on 200 x 100, clipped 10 pixels outside with an engine.
    for (const bool withEngine : {true, false}) {
        SCOPED_TRACE(withEngine);
        const LinearPointTransformationPtr t = handBuilt();
        if (withEngine) t->setClippingEngine(new geo::alg::BBClippingEngine());
        t->setMargin(10);
        const geo::DoubleGeometryPtr target(new geo::DoubleGeometry());
        const geo::shape::DoubleGeometryShapePtr inside(new geo::shape::DoubleGeometryShape());
        inside->startLine(9.5, 50);
        inside->lineTo(10.5, 50.25);
        ASSERT_TRUE(t->transformShape(geo::shape::ShapePtr(inside.get()), target));
        EXPECT_EQ(velmo::test::geo::typedOf(target),
                  velmo::test::geo::typedOf(velmo::test::geo::geometryOf({{2, 50, 50}, {5, 150, 25}})));
        // Across the box: cut at x = 210 with an engine, transformed whole without one.
        const geo::shape::DoubleGeometryShapePtr across(new geo::shape::DoubleGeometryShape());
        across->startLine(9, 50);
        across->lineTo(13, 50);
        ASSERT_TRUE(t->transformShape(geo::shape::ShapePtr(across.get()), target));
        EXPECT_EQ(velmo::test::geo::typedOf(target),
                  velmo::test::geo::typedOf(velmo::test::geo::geometryOf({{2, 0, 50}, {5, withEngine ? 210.0 : 400.0, 50}})));
        // The shapes themselves are left as they were.
        EXPECT_EQ(across->x->data[1], 13.0);
    }
}

TEST(LinearPointTransformationTest, CopyTakesTheMatricesByValue) {
    const LinearPointTransformationPtr t = handBuilt();
    const LinearPointTransformationPtr c{t->copy()};
    EXPECT_NE(c->matrix.get(), t->matrix.get());
    EXPECT_EQ(c->matrix->m2, t->matrix->m2);
    EXPECT_EQ(c->inverseMatrix->m5, t->inverseMatrix->m5);
    EXPECT_FALSE(c->autoAdjustByLatitude);
    EXPECT_EQ(c->pixelsPerDegree, 100.0);
    const LinearPointTransformationPtr shared{tolv::base::java::lang::ObjectPtr(t->newCopy())};
    EXPECT_EQ(shared->matrix.get(), t->matrix.get());
}

TEST(LinearPointTransformationTest, TextFormOfAHandBuiltView) {
    // cos(60 degrees) halves the longitude scale: 100 pixels a degree of latitude, 50 of
    // longitude, so the 200 x 100 output at (10, 20) spans 4 x 1 degrees around (10.125, 50).
    const LinearPointTransformationPtr t(new LinearPointTransformation());
    t->init(parsedText("autoAdjustByLatitude = \"false\" adjustByLatitude = \"60\""), StreamLocatorPtr());
    t->setOutput(10, 20, 200, 100);
    t->setView(10.125, 50, 2);
    EXPECT_EQ(std::string(t->toString()->toUTF8()),
              "LinearPointTransformation, position=(10.125,50) size=2 rotation=0 ppu=50\n"
              "source_bb=[8.125, 49.5, 4, 1] \n"
              "target_bb=10, 20, 200, 100 correction=0.5");
    // A quarter turn: radians with six decimals, the region's box turned with the view.
    t->setRotation(kPi / 2);
    EXPECT_EQ(std::string(t->toString()->toUTF8()),
              "LinearPointTransformation, position=(10.125,50) size=2 rotation=1.570796 ppu=50\n"
              "source_bb=[9.125, 49, 2, 2] \n"
              "target_bb=10, 20, 200, 100 correction=0.5");
}

}  // namespace
