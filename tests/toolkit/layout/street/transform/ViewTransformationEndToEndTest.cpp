// Views configured by a theme (a main text file including a second one, and a binary part) and
// the features of one frame drawn through them: generalised, transformed and clipped.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/BinarySdfWriter.h"
#include "support/GeometryFixtures.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/Projection.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"
#include "toolkit/util/locator/SDFLoader.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace lang = tolv::base::java::lang;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::feature::Feature;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::gui::TypeMappings;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformation;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformation;
using com::kest::map::tarnel::util::locator::SDFLoader;
using com::kest::map::tarnel::util::locator::SDFLoaderPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::map::tarnel::util::sdf::SDFUtil;
using com::kest::sdf::SDFNodePtr;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;
using W = velmo::test::BinarySdfWriter;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEarthRadius = 6371009.0;
constexpr std::int32_t kLine = geo::DoubleGeometry::KIND_LINE;
constexpr std::int32_t kArea = geo::DoubleGeometry::KIND_AREA;
constexpr std::int32_t kHole = geo::DoubleGeometry::KIND_SUBAREA;
constexpr std::int32_t kNext = geo::DoubleGeometry::KIND_CONTINUE;

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

// Each view puts its position at the centre (100, 50) of the 200 x 100 output; these give the
// map point of a screen point by the view's own formula, worked out from its definition.
using ToMap = std::function<void(double sx, double sy, double& x, double& y)>;

// Linear, fixed correction cos(60) = 0.5, position (10, 0), size "2km": 2000 m of the sphere in
// degrees, so 200 / size = 0.1 pixels a metre of latitude and half that of longitude.
void linearMap(double sx, double sy, double& x, double& y) {
    const double pixelsPerDegree = 0.1 * kEarthRadius * kPi / 180;
    x = 10 + (sx - 100) / (0.5 * pixelsPerDegree);
    y = -(sy - 50) / pixelsPerDegree;
}

// Mercator at (10, 0), size 0.02 degrees: 10000 pixels a degree of longitude at the equator,
// scale = 180 / pi * 10000 pixels a radian; the ordinate back through the Gudermannian.
void mercatorMap(double sx, double sy, double& x, double& y) {
    const double scale = 180 / kPi * 10000;
    x = 10 + (sx - 100) / 10000;
    y = (2 * std::atan(std::exp((50 - sy) / scale)) - kPi / 2) * 180 / kPi;
}

// Native spherical-ellipsoid Mercator metres at (1000000, 0), size 0.02 degrees: a degree of
// longitude is 2 * 55659.745396637 m (cs2cs -f %.9f +proj=longlat +ellps=WGS84 +no_defs +to
// +proj=merc +ellps=WGS84 +units=m +no_defs of -0.5 0 and 0.5 0, PROJ 9.1.1).
void nativeMap(double sx, double sy, double& x, double& y) {
    const double pixelsPerMetre = 200 / (0.02 * 2 * 55659.745396637);
    x = 1000000 + (sx - 100) / pixelsPerMetre;
    y = -(sy - 50) / pixelsPerMetre;
}

struct ScreenPoint {
    std::int32_t kind;
    double sx, sy;
};

geo::shape::DoubleGeometryShapePtr shapeOf(const std::vector<ScreenPoint>& points, const ToMap& toMap) {
    const geo::shape::DoubleGeometryShapePtr g(new geo::shape::DoubleGeometryShape());
    for (const ScreenPoint& p : points) {
        double x = 0, y = 0;
        toMap(p.sx, p.sy, x, y);
        g->addPoint(p.kind, x, y);
    }
    return g;
}

FeaturePtr featureOf(const geo::shape::ShapePtr& shape) {
    const FeaturePtr f(new Feature());
    f->setShape(shape);
    return f;
}

void expectScreen(const geo::DoubleGeometryPtr& actual, const TypedPoints& expected) {
    const TypedPoints got = typedOf(actual);
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-4);
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-4);
    }
}

void writeBinary(const velmo::test::TemporaryDirectory& dir, const std::string& name, const velmo::test::Bytes& b) {
    std::ofstream(dir.file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(ViewTransformationEndToEndTest, ThemeViewsDrawAFrame) {
    velmo::test::TemporaryDirectory dir;
    dir.writeFile("theme.sdf",
                  "$include overview.sdf$\n"
                  "street = { displayTransformation = { type = \"linear\" initPosX = \"10\" initPosY = \"0\" "
                  "initSize = \"2km\" autoAdjustByLatitude = \"false\" adjustByLatitude = \"60\" } }\n");
    dir.writeFile("overview.sdf",
                  "overview = { displayTransformation = { type = \"mercator\" initPosX = \"10\" initPosY = \"0\" "
                  "initSize = \"0.02\" } }\n");
    // native = { displayTransformation = { class = ... limits, position, size }
    //            projection = { type = "proj4" proj4 = "+proj=merc ..." } }
    const std::vector<std::string> strings = {
        "native", "displayTransformation", "class",
        "com.kest.map.tarnel.layout.street.transform.Proj4NativeTransformation", "minPosX", "-20000000",
        "maxPosX", "20000000", "minPosY", "maxPosY", "initPosX", "1000000", "initPosY", "0", "initSize", "0.02",
        "projection", "type", "proj4", "+proj=merc +ellps=WGS84 +units=m +no_defs"};
    const W::Value view = W::node({{2, W::text(3)},
                                   {4, W::text(5)},
                                   {6, W::text(7)},
                                   {8, W::text(5)},
                                   {9, W::text(7)},
                                   {10, W::text(11)},
                                   {12, W::text(13)},
                                   {14, W::text(15)}});
    const W::Value projection = W::node({{17, W::text(18)}, {18, W::text(19)}});
    writeBinary(dir, "native.csdf", W(strings).bytes(W::node({{0, W::node({{1, view}, {16, projection}})}})));

    const SDFLoaderPtr loader(new SDFLoader());
    loader->appendLocator(text(dir.path().string()));
    const SDFNodePtr root = loader->load(text("theme.sdf,native.csdf"));
    const StreamLocatorPtr locator = loader->getStreamLocator();
    lang::Class* const required = DrawPointTransformation::classInfo().get();

    const auto viewAt = [&](const char* key) {
        const SDFNodePtr node = root->getNode(text(key))->getNode(text("displayTransformation"));
        return DrawPointTransformationPtr(
            SDFUtil::createInstance(node, locator, required, TypeMappings::getTransformTypes()));
    };
    const DrawPointTransformationPtr linear = viewAt("street");
    const DrawPointTransformationPtr mercator = viewAt("overview");
    const SDFNodePtr nativeNode = root->getNode(text("native"));
    const DrawPointTransformationPtr native = viewAt("native");
    native->setProjection(geo::ProjectionPtr(SDFUtil::createInstance(nativeNode->getNode(text("projection")), locator,
                                                                     geo::Projection::classInfo().get(),
                                                                     TypeMappings::getProjectionTypes())));
    ASSERT_EQ(std::string(linear->getClass()->getName()->toUTF8()),
              "com.kest.map.tarnel.layout.street.transform.LinearPointTransformation");
    ASSERT_EQ(std::string(mercator->getClass()->getName()->toUTF8()),
              "com.kest.map.tarnel.layout.street.transform.MercatorTransformation");
    ASSERT_EQ(native->getClass().get(), Proj4NativeTransformation::classInfo().get());
    ASSERT_EQ(std::string(native->getProjection()->getDefinition()->toUTF8()),
              "+proj=merc +ellps=WGS84 +units=m +no_defs");

    // Features in screen terms. The line: two vertices within the tolerance after its start, the
    // second kept as the one before a jump; past the right edge a stretch that the generaliser
    // reduces to its end, and the clip at the extended box's right edge x = 210.
    const std::vector<ScreenPoint> line = {{kLine, 50, 50},   {kNext, 50.4, 50.8}, {kNext, 50.8, 51.2},
                                           {kNext, 120, 40},  {kNext, 250, 40},    {kNext, 300, 60},
                                           {kNext, 400, 70}};
    // An area larger than the output with a hole inside it.
    const std::vector<ScreenPoint> area = {{kArea, -50, -50}, {kNext, 250, -50}, {kNext, 250, 150},
                                           {kNext, -50, 150}, {kHole, 80, 30},   {kNext, 120, 30},
                                           {kNext, 120, 70},  {kNext, 80, 70}};

    struct Case {
        const char* name;
        DrawPointTransformationPtr view;
        ToMap toMap;
    };
    // The tolerance square is one pixel wide and high in every view: of longitude and latitude for
    // the linear and Mercator views, of projected metres for the native one.
    const Case cases[] = {{"linear", linear, linearMap}, {"mercator", mercator, mercatorMap}, {"native", native, nativeMap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawPointTransformationPtr& t = c.view;
        t->setClippingEngine(new geo::alg::BBClippingEngine());
        t->setOutput(0, 0, 200, 100);
        t->setMargin(10);
        const geo::DoublePointPtr centre(new geo::DoublePoint(100, 50));
        ASSERT_TRUE(t->inverseTransform(centre));
        double cx = 0, cy = 0;
        c.toMap(100, 50, cx, cy);
        EXPECT_NEAR(centre->x, cx, 1e-9);
        EXPECT_NEAR(centre->y, cy, 1e-9);

        const geo::DoubleGeometryPtr target(new geo::DoubleGeometry());
        const FeaturePtr road = featureOf(geo::shape::ShapePtr(shapeOf(line, c.toMap).get()));
        ASSERT_TRUE(t->transformShape(road->getShape(), target));
        expectScreen(target, {{kLine, 50, 50}, {kNext, 50.8, 51.2}, {kNext, 120, 40}, {kNext, 210, 40}});

        const FeaturePtr lake = featureOf(geo::shape::ShapePtr(shapeOf(area, c.toMap).get()));
        ASSERT_TRUE(t->transformShape(lake->getShape(), target));
        // The outer ring surrounds the extended box and becomes it: the start in the corner
        // region adds the corner, the crossing of the left edge's line above the box adds it
        // again. The hole lies inside and is copied, closed.
        expectScreen(target, {{kArea, -10, -10},
                              {kNext, -10, -10},
                              {kNext, 210, -10},
                              {kNext, 210, 110},
                              {kNext, -10, 110},
                              {kHole, 80, 30},
                              {kNext, 120, 30},
                              {kNext, 120, 70},
                              {kNext, 80, 70},
                              {kNext, 80, 30}});

        double px = 0, py = 0;
        c.toMap(300, 50, px, py);
        const FeaturePtr pointOutside = featureOf(geo::shape::ShapePtr(new geo::shape::DoublePointShape(px, py)));
        ASSERT_TRUE(t->transformShape(pointOutside->getShape(), target));
        EXPECT_EQ(target->size, 0);
    }
}

}  // namespace
