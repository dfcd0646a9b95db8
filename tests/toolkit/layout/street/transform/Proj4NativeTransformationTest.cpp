// The view of projected map data: its scale from the engine's converter, conversions, distances
// and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/CapturingLogWriter.h"
#include "support/SdfValues.h"
#include "support/ViewFixtures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"

namespace lang = tolv::base::java::lang;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::debug::Debug;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformation;
using com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformationPtr;
using velmo::test::CapturingLogWriter;
using velmo::test::s;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEarthRadius = 6371009.0;
// The engine keeps positions to about 8.4e-8 degrees.
constexpr double kDegreeTolerance = 2e-7;
constexpr const char* kMercator = "+proj=merc +ellps=WGS84 +units=m +no_defs";

double haversine(double lon1, double lat1, double lon2, double lat2) {
    const double r = kPi / 180.0;
    const double a = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return 2 * kEarthRadius * std::asin(std::sqrt(a));
}

// Limits wide enough for projected coordinates in metres.
Proj4NativeTransformationPtr view(const geo::ProjectionPtr& projection, double x, double y, double size) {
    const Proj4NativeTransformationPtr t(new Proj4NativeTransformation());
    t->setLimits(-1e8, -1e8, 1e8, 1e8, 1e-7, 360);
    t->setProjection(projection);
    t->setOutput(0, 0, 100, 50);
    t->setView(x, y, size);
    return t;
}

geo::ProjectionPtr proj4(const char* definition) { return new geo::ProjectionProj4(s(definition)); }

TEST(Proj4NativeTransformationTest, WithoutAProjectionUnitsAreDegrees) {
    const Proj4NativeTransformationPtr t = view(geo::ProjectionPtr(), 10, 50, 2);
    EXPECT_EQ(t->getUnitsPerDegree(), 1.0);
    EXPECT_EQ(t->pixelsPerUnit, 50.0);
    EXPECT_EQ(t->computePixelsPerUnit(), 50.0);
    EXPECT_EQ(t->ppu, 50.0);
    EXPECT_EQ(t->correction, 1.0);
    velmo::test::expectRoundTrips(t, {{10, 50, 50, 25}, {11, 50, 100, 25}, {10, 51, 50, -25}, {9, 49.5, 0, 50}});
    // Degrees in, degrees out, through the engine's position.
    const geo::DoublePointPtr g(new geo::DoublePoint(8.5, 49.25));
    EXPECT_TRUE(t->toGeographic(g));
    EXPECT_NEAR(g->x, 8.5, kDegreeTolerance);
    EXPECT_NEAR(g->y, 49.25, kDegreeTolerance);
    // One degree of longitude at latitude 50 on the sphere, per pixel.
    EXPECT_NEAR(t->getMetresPerPixel(), haversine(9, 50, 11, 50) / 100, 1e-3);
    const std::string text = t->toString()->toUTF8();
    EXPECT_EQ(text.substr(text.size() - 13), " correction=1") << text;
    EXPECT_EQ(text.rfind("Proj4NativeTransformation, position=", 0), 0u) << text;
}

TEST(Proj4NativeTransformationTest, MercatorMetresAreTheSameDegreeAtEveryLatitude) {
    // echo "-0.5 LAT\n0.5 LAT" | cs2cs -f %.9f +proj=longlat +ellps=WGS84 +no_defs +to
    //   +proj=merc +ellps=WGS84 +units=m +no_defs (PROJ 9.1.1): x = -+55659.745396637 at LAT 0
    // and 60, northing 8362698.548500747 at 60.
    const double unitsPerDegree = 2 * 55659.745396637;
    const double northings[] = {0.0, 8362698.548500747};
    for (double northing : northings) {
        SCOPED_TRACE(northing);
        const Proj4NativeTransformationPtr t = view(proj4(kMercator), 0, northing, 1);
        // Each end of the degree is kept to about 8.4e-8 degrees, about a centimetre.
        EXPECT_NEAR(t->getUnitsPerDegree(), unitsPerDegree, 0.02);
        EXPECT_NEAR(t->pixelsPerUnit, 100 / unitsPerDegree, 100 / unitsPerDegree * 1e-6);
        EXPECT_DOUBLE_EQ(t->computePixelsPerUnit(), 100.0);
    }
    // At the equator the output spans one degree of longitude.
    const Proj4NativeTransformationPtr t = view(proj4(kMercator), 0, 0, 1);
    const double metres = kEarthRadius * kPi / 180;
    EXPECT_NEAR(t->getMetresPerPixel(), metres / 100, metres / 100 * 1e-6);
    EXPECT_NEAR(t->getPixelsPerMeter(), 100 / metres, 100 / metres * 1e-6);
    const geo::DoublePointPtr p(new geo::DoublePoint(55659.745396637, 0));
    EXPECT_TRUE(t->toGeographic(p));
    EXPECT_NEAR(p->x, 0.5, kDegreeTolerance);
    EXPECT_NEAR(p->y, 0.0, kDegreeTolerance);
}

// cs2cs -f %.12f <gauss-krueger zone 3> +to +proj=longlat +ellps=WGS84 +no_defs (PROJ 9.1.1), the
// definition and the WGS84 text being those of ProjectionProj4::gaussKrueger3 and the engine. The
// units per degree: (x - 0.5, y) to longitude/latitude, then longitude -+ 0.5 back to x, the
// difference of the two x.
struct GaussKruegerCase {
    double x, y, lon, lat, unitsPerDegree;
};
const GaussKruegerCase kGaussKrueger[] = {
    {3500000, 5500000, 9.000000000000, 49.637816094108, 72223.973501},
    {3450000, 5350000, 8.326158874274, 48.286878137798, 74200.972873},
    {3560000, 5900000, 9.898597124040, 53.230134581922, 66768.958914},
};

TEST(Proj4NativeTransformationTest, GaussKruegerAgainstTheProjTable) {
    const geo::ProjectionPtr gk = geo::ProjectionProj4::gaussKrueger3();
    for (const GaussKruegerCase& c : kGaussKrueger) {
        SCOPED_TRACE(c.y);
        const Proj4NativeTransformationPtr t = view(gk, c.x, c.y, 0.1);
        const geo::DoublePointPtr p(new geo::DoublePoint(c.x, c.y));
        EXPECT_TRUE(t->toGeographic(p));
        EXPECT_NEAR(p->x, c.lon, kDegreeTolerance);
        EXPECT_NEAR(p->y, c.lat, kDegreeTolerance);
        EXPECT_NEAR(t->getUnitsPerDegree(), c.unitsPerDegree, c.unitsPerDegree * 1e-6);
        EXPECT_NEAR(t->pixelsPerUnit, 100 / (0.1 * c.unitsPerDegree), 100 / (0.1 * c.unitsPerDegree) * 1e-6);
        EXPECT_EQ(t->getDistance(c.x, c.y, c.x, c.y), 0.0);
    }
    const Proj4NativeTransformationPtr t = view(gk, 3500000, 5500000, 0.1);
    for (const GaussKruegerCase& a : kGaussKrueger) {
        for (const GaussKruegerCase& b : kGaussKrueger) {
            if (&a == &b) continue;
            const double expected = haversine(a.lon, a.lat, b.lon, b.lat);
            EXPECT_NEAR(t->getDistance(a.x, a.y, b.x, b.y), expected, expected * 1e-6);
        }
    }
}

// The native view's own limits: open, so that projected coordinates are not pinned to the
// degrees' corner (180, 90); a projection without an area of use (a bare parameter list) leaves
// them open. The units per degree then come from the view's own place (the table above).
TEST(Proj4NativeTransformationTest, OpenLimitsKeepAProjectedPosition) {
    for (const geo::ProjectionPtr& projection : {geo::ProjectionPtr(), geo::ProjectionPtr(geo::ProjectionProj4::gaussKrueger3())}) {
        const Proj4NativeTransformationPtr t(new Proj4NativeTransformation());
        t->setProjection(projection);
        EXPECT_EQ(t->minPosX, -lang::Double::POSITIVE_INFINITY);
        EXPECT_EQ(t->maxPosY, lang::Double::POSITIVE_INFINITY);
        t->setOutput(0, 0, 100, 50);
        t->setView(3560000, 5900000, 0.1);
        EXPECT_EQ(t->getPosition()->x, 3560000);
        EXPECT_EQ(t->getPosition()->y, 5900000);
    }
    const Proj4NativeTransformationPtr t(new Proj4NativeTransformation());
    t->setProjection(geo::ProjectionProj4::gaussKrueger3());
    t->setOutput(0, 0, 100, 50);
    t->setView(3560000, 5900000, 0.1);
    EXPECT_NEAR(t->getUnitsPerDegree(), 66768.958914, 66768.958914 * 1e-6);
}

// A system with an area of use (EPSG 31467 from PROJ's database: 7.5 .. 10.51 E, 47.27 .. 55.09 N)
// bounds the position by that area in projected units: the box PROJ makes of its edges. For a
// transverse Mercator about 9 E the extremes are corners: west and east at the southern edge (x
// reaches furthest from the meridian where the parallels are longest), north at the north-east
// corner (1.51 degrees from the meridian against 1.5); the southern edge is lowest near the
// meridian, where PROJ samples it at 9.005 E. Expected values: the corners converted by the view.
TEST(Proj4NativeTransformationTest, LimitsOfTheAreaOfUse) {
    const geo::ProjectionPtr epsg = proj4("+init=epsg:31467");
    const Proj4NativeTransformationPtr t(new Proj4NativeTransformation());
    t->setProjection(epsg);
    const auto projected = [&](double lon, double lat) {
        const geo::DoublePointPtr p(new geo::DoublePoint(lon, lat));
        t->convert(geo::ProjectionPtr(), epsg, p);
        return p;
    };
    const geo::DoublePointPtr southWest = projected(7.5, 47.27);
    const geo::DoublePointPtr southEast = projected(10.51, 47.27);
    const geo::DoublePointPtr south = projected(9.005, 47.27);
    const geo::DoublePointPtr northEast = projected(10.51, 55.09);
    EXPECT_NEAR(t->minPosX, southWest->x, 0.01);
    EXPECT_NEAR(t->maxPosX, southEast->x, 0.01);
    EXPECT_NEAR(t->minPosY, south->y, 0.01);
    EXPECT_NEAR(t->maxPosY, northEast->y, 0.01);
    t->setOutput(0, 0, 100, 50);
    t->setView(0, 0, 0.1);
    EXPECT_EQ(t->getPosition()->x, t->minPosX);
    EXPECT_EQ(t->getPosition()->y, t->minPosY);
    t->setView(3560000, 5900000, 0.1);
    EXPECT_EQ(t->getPosition()->x, 3560000);
    // Limits given before stay.
    const Proj4NativeTransformationPtr limited(new Proj4NativeTransformation());
    limited->setLimits(-1e8, -1e8, 1e8, 1e8, 1e-7, 360);
    limited->setProjection(epsg);
    EXPECT_EQ(limited->minPosX, -1e8);
    EXPECT_EQ(limited->maxPosY, 1e8);
}

// Generalisation works in map units, and the native view's are metres: its tolerance is the
// configured pixels times the metres of a pixel, while the scaled pixels per unit stay per degree
// for what reads them in degrees. The linear view's tolerance is exactly one pixel of degrees.
TEST(Proj4NativeTransformationTest, GeneralisationToleranceInProjectedUnits) {
    const Proj4NativeTransformationPtr t = view(geo::ProjectionProj4::gaussKrueger3(), 3560000, 5900000, 0.1);
    // 0.1 degree of longitude (6676.9 m at this place) across 100 pixels.
    const double metresPerPixel = 0.1 * 66768.958914 / 100;
    EXPECT_NEAR(t->generalizationTolerance, metresPerPixel, metresPerPixel * 1e-6);
    EXPECT_DOUBLE_EQ(t->generalizationTolerance * t->pixelsPerUnit, 1.0);
    EXPECT_DOUBLE_EQ(t->scaledPpu, 1000.0);
    t->setGeneralization(2.0);
    EXPECT_DOUBLE_EQ(t->generalizationTolerance * t->pixelsPerUnit, 2.0);
    t->setQuality(0.5);
    EXPECT_DOUBLE_EQ(t->generalizationTolerance * t->pixelsPerUnit, 4.0);
    EXPECT_DOUBLE_EQ(t->qualityPpu, 500.0);
    // Without a projection the units are degrees and both ways agree.
    const Proj4NativeTransformationPtr degrees = view(geo::ProjectionPtr(), 10, 50, 2);
    EXPECT_DOUBLE_EQ(degrees->generalizationTolerance, 1.0 / 50);
}

TEST(Proj4NativeTransformationTest, ATableNameConvertsLikeItsDefinition) {
    const Proj4NativeTransformationPtr byName = view(proj4("EPSG:31467"), 3500000, 5500000, 0.1);
    const Proj4NativeTransformationPtr byText = view(geo::ProjectionProj4::gaussKrueger3(), 3500000, 5500000, 0.1);
    for (const GaussKruegerCase& c : kGaussKrueger) {
        const geo::DoublePointPtr a(new geo::DoublePoint(c.x, c.y));
        const geo::DoublePointPtr b(new geo::DoublePoint(c.x, c.y));
        byName->toGeographic(a);
        byText->toGeographic(b);
        EXPECT_DOUBLE_EQ(a->x, b->x);
        EXPECT_DOUBLE_EQ(a->y, b->y);
    }
    EXPECT_DOUBLE_EQ(byName->getUnitsPerDegree(), byText->getUnitsPerDegree());
}

TEST(Proj4NativeTransformationTest, ARejectedDefinitionIsLoggedOnceAndConvertsAsDegrees) {
    const auto log = CapturingLogWriter::install();
    const Proj4NativeTransformationPtr t = view(proj4("+proj=nosuchprojection"), 8.5, 49.25, 2);
    EXPECT_NEAR(t->getUnitsPerDegree(), 1.0, kDegreeTolerance);  // one degree of WGS84 longitude
    const geo::DoublePointPtr p(new geo::DoublePoint(8.5, 49.25));
    EXPECT_TRUE(t->toGeographic(p));
    EXPECT_NEAR(p->x, 8.5, kDegreeTolerance);
    EXPECT_NEAR(p->y, 49.25, kDegreeTolerance);
    t->getDistance(8, 49, 9, 49);
    EXPECT_EQ(log->messages(), std::vector<std::string>{"projection not accepted: +proj=nosuchprojection"});

    // Each instance reports it once, another text again, and nothing while warnings are off.
    const Proj4NativeTransformationPtr other = view(proj4("+proj=nosuchprojection"), 0, 0, 2);
    other->setProjection(proj4("+proj=alsonothing"));
    other->update();
    const std::vector<std::string> three{"projection not accepted: +proj=nosuchprojection",
                                         "projection not accepted: +proj=nosuchprojection",
                                         "projection not accepted: +proj=alsonothing"};
    EXPECT_EQ(log->messages(), three);
    Debug::warningEnabled = false;
    view(proj4("+proj=nosuchprojection"), 0, 0, 2);
    Debug::warningEnabled = true;
    EXPECT_EQ(log->messages(), three);
}

TEST(Proj4NativeTransformationTest, CopiesAndTheirEnginePoints) {
    const Proj4NativeTransformationPtr t = view(geo::ProjectionProj4::gaussKrueger3(), 3500000, 5500000, 0.1);
    t->setRotation(0.5);

    const DrawPointTransformationPtr deep = t->copy();
    ASSERT_EQ(deep->getClass().get(), Proj4NativeTransformation::classInfo().get());
    const Proj4NativeTransformationPtr c{lang::ObjectPtr(deep)};
    EXPECT_NE(c->nativePoint, t->nativePoint);
    EXPECT_NE(c->matrix.get(), t->matrix.get());
    EXPECT_NE(c->inverseMatrix.get(), t->inverseMatrix.get());
    EXPECT_EQ(c->pixelsPerUnit, t->pixelsPerUnit);
    EXPECT_TRUE(c->equals(DrawPointTransformationPtr(t)));
    const geo::DoublePointPtr a(new geo::DoublePoint(3510000, 5510000));
    const geo::DoublePointPtr b(new geo::DoublePoint(3510000, 5510000));
    t->transform(a);
    c->transform(b);
    EXPECT_EQ(a->x, b->x);
    EXPECT_EQ(a->y, b->y);

    {
        const Proj4NativeTransformationPtr shared{lang::ObjectPtr(t->newCopy())};
        EXPECT_NE(shared->nativePoint, t->nativePoint);
        EXPECT_NE(shared->nativePoint, nullptr);
        EXPECT_EQ(shared->matrix.get(), t->matrix.get());
        EXPECT_EQ(shared->inverseMatrix.get(), t->inverseMatrix.get());
        EXPECT_EQ(shared->pixelsPerUnit, t->pixelsPerUnit);
        EXPECT_EQ(shared->correction, 1.0);
    }
    // The instance copy freed its own point, not the original's.
    const geo::DoublePointPtr g(new geo::DoublePoint(3500000, 5500000));
    t->toGeographic(g);
    EXPECT_NEAR(g->x, kGaussKrueger[0].lon, kDegreeTolerance);
    EXPECT_NEAR(g->y, kGaussKrueger[0].lat, kDegreeTolerance);
}

TEST(Proj4NativeTransformationTest, DrawMatrixAndDirection) {
    const Proj4NativeTransformationPtr t = view(geo::ProjectionPtr(), 10, 50, 2);
    const geo::PerspectiveMatrixPtr m(new geo::PerspectiveMatrix());
    t->getDrawMatrix(m);
    // Position (10, 50) at the centre (50, 25), 50 pixels a unit, y up.
    const geo::DoublePointPtr p(new geo::DoublePoint(11, 49));
    m->transform(p);
    EXPECT_DOUBLE_EQ(p->x, 100);
    EXPECT_DOUBLE_EQ(p->y, 75);
    EXPECT_EQ(t->getMatrix().get(), t->matrix.get());
    // Heading east turns the view a quarter clockwise.
    t->setDirection(1, 0);
    EXPECT_NEAR(t->getRotation(), 1.5 * kPi, 1e-15);
    t->pan(1, 0);
    EXPECT_NEAR(t->getPosition()->y, 50 - 2, 1e-12);
    EXPECT_NEAR(t->getPosition()->x, 10, 1e-12);
}

}  // namespace
