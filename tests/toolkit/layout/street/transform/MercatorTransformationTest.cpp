// The spherical Mercator view: its scale, ordinates, limits and pan.
#include <gtest/gtest.h>

#include <cmath>

#include "support/ClassRegistrations.h"
#include "support/SdfValues.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/layout/street/transform/MercatorTransformation.h"

namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::layout::street::transform::MercatorTransformation;
using com::kest::map::tarnel::layout::street::transform::MercatorTransformationPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::parsedText;

namespace {

constexpr double kPi = 3.141592653589793;

// Position (0, 0), size 360 on a 360 x 360 output: 180 / pi pixels per radian around (180, 180).
MercatorTransformationPtr worldView() {
    const MercatorTransformationPtr t(new MercatorTransformation());
    t->setOutput(0, 0, 360, 360);
    t->setView(0, 0, 360);
    return t;
}

TEST(MercatorTransformationTest, ScaleAtTheEquator) {
    const MercatorTransformationPtr t = worldView();
    EXPECT_DOUBLE_EQ(t->scale, 180 / kPi);
    EXPECT_DOUBLE_EQ(t->computePixelsPerUnit(), 1.0);
    const geo::DoublePointPtr p(new geo::DoublePoint(90, 0));
    t->transform(p);
    EXPECT_NEAR(p->x - t->screenCenterPoint->x, 90.0, 1e-12);
    EXPECT_NEAR(p->y, 180.0, 1e-12);
    t->setRotation(1.0);  // ignored
    const geo::DoublePointPtr q(new geo::DoublePoint(90, 0));
    t->transform(q);
    EXPECT_NEAR(q->x, 270.0, 1e-12);
}

TEST(MercatorTransformationTest, OrdinatesMatchTheProjTable) {
    // echo "0 LAT" for LAT = -85, -80 .. 85 | proj +proj=merc +R=1 -f %.15f (PROJ 9.1.1), column 2.
    const double mercator[] = {
        -3.131301331471645, -2.436246053715877, -2.027589421800132, -1.735415162668894, -1.506454237331945,
        -1.316957896924816, -1.154234553608865, -1.010683188683021, -0.881373587019543, -0.762909652066611,
        -0.652836579719798, -0.549306144334055, -0.450875329951715, -0.356378504724450, -0.264842247761046,
        -0.175425829651818, -0.087377435962034, 0.000000000000000,  0.087377435962034,  0.175425829651818,
        0.264842247761046,  0.356378504724450,  0.450875329951715,  0.549306144334055,  0.652836579719798,
        0.762909652066611,  0.881373587019543,  1.010683188683021,  1.154234553608865,  1.316957896924816,
        1.506454237331945,  1.735415162668894,  2.027589421800132,  2.436246053715877,  3.131301331471645};
    const MercatorTransformationPtr t = worldView();
    for (int i = 0; i < 35; ++i) {
        const double latitude = -85.0 + 5.0 * i;
        SCOPED_TRACE(latitude);
        const geo::DoublePointPtr p(new geo::DoublePoint(10, latitude));
        t->transform(p);
        EXPECT_NEAR((180.0 - p->y) / t->scale, mercator[i], 1e-12);
        t->inverseTransform(p);
        EXPECT_NEAR(p->y, latitude, 1e-9);
        EXPECT_NEAR(p->x, 10.0, 1e-9);
    }
}

TEST(MercatorTransformationTest, InitNarrowsThePositionLimits) {
    struct Case {
        const char* sdf;
        double minPosY, maxPosY, minPosX;
    };
    const Case cases[] = {
        {"minPosY = \"-90\"", -85.05113, 85.05113, -180},
        {"minPosY = \"-80\" maxPosY = \"80\" minPosX = \"-200\"", -80, 80, -180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdf);
        const MercatorTransformationPtr t(new MercatorTransformation());
        t->init(parsedText(c.sdf), StreamLocatorPtr());
        EXPECT_EQ(t->minPosY, c.minPosY);
        EXPECT_EQ(t->maxPosY, c.maxPosY);
        EXPECT_EQ(t->minPosX, c.minPosX);
        EXPECT_FALSE(t->bbScale);
    }
}

TEST(MercatorTransformationTest, PanMovesByHalfOutputs) {
    const MercatorTransformationPtr t = worldView();
    t->pan(0, 0);
    EXPECT_NEAR(t->position->x, 0.0, 1e-12);
    EXPECT_NEAR(t->position->y, 0.0, 1e-12);
    t->pan(1, 0);  // 180 px at 180/pi px per radian: 180 degrees east
    EXPECT_NEAR(t->position->x, 180.0, 1e-9);
    const MercatorTransformationPtr u = worldView();
    u->pan(0, 1);  // south
    EXPECT_LT(u->position->y, -80.0);
}

TEST(MercatorTransformationTest, MetresUseTheLongitudeFactor) {
    const MercatorTransformationPtr t = worldView();
    t->setPosition(0, 60);
    // Degrees of longitude per metre at 60 degrees: twice those at the equator.
    const double perMetre = 180.0 / (6371009.0 * 0.5000000000000001 * kPi);
    EXPECT_NEAR(t->toUnits(1000.0), 1000.0 * perMetre, 1e-15);
    EXPECT_NEAR(t->toMetres(t->toUnits(1000.0)), 1000.0, 1e-9);
}

TEST(MercatorTransformationTest, ValidAreaIsTheBandBetweenTheLimits) {
    const MercatorTransformationPtr t = worldView();
    const geo::DoubleGeometryPtr area(new geo::DoubleGeometry());
    t->getValidArea(area);
    ASSERT_EQ(area->size, 4);
    // 85.05113 degrees is pi on the unit sphere, up to the limit's rounding: pi * 180 / pi px.
    EXPECT_NEAR(area->x->data[0], 0.0, 1e-9);
    EXPECT_NEAR(area->x->data[1], 360.0, 1e-9);
    EXPECT_NEAR(area->y->data[0], 360.0, 1e-3);
    EXPECT_NEAR(area->y->data[2], 0.0, 1e-3);
}

TEST(TransformRegistrationTest, RunTimeNamesAndFactories) {
    using velmo::test::ClassRegistration;
    const char* base = "com.kest.map.tarnel.layout.street.transform.DrawPointTransformation";
    const ClassRegistration registrations[] = {
        {base, "tolv.base.java.lang.Object", {"com.kest.map.tarnel.util.sdf.Initializable"}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.transform.LinearPointTransformation", base, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.transform.MercatorTransformation", base, {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.transform.Proj4NativeTransformation", base, {}, ClassRegistration::Makes},
    };
    for (const ClassRegistration& r : registrations) velmo::test::expectRegistration(r);
}

}  // namespace
