#include "engine/access/ProjAdapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "support/ProjectionReference.h"

namespace com::kest::quor::access {
namespace {

struct Release {
    void operator()(ProjectionHandle* p) const { releaseProjection(p); }
};
using Handle = std::unique_ptr<ProjectionHandle, Release>;

Handle make(const char* definition) { return Handle(createProjection(definition)); }

constexpr const char* kWgs84 = "+proj=longlat +ellps=WGS84 +no_defs";
constexpr const char* kUtm32 = "+proj=utm +zone=32 +ellps=GRS80 +units=m +no_defs";

TEST(ProjAdapter, CreateKeepsTheClassicRules) {
    struct Case {
        const char* definition;
        bool created;
        bool latLong;
    };
    const Case cases[] = {
        {kWgs84, true, true},
        {kUtm32, true, false},
        // The table's EPSG:4258 row, then the same system with a datum shift attached.
        {"+proj=longlat +ellps=GRS80 +no_defs", true, true},
        {"+proj=longlat +ellps=GRS80 +towgs84=0,0,0,0,0,0,0 +no_defs", true, true},
        // Heights on a geoid over a geographic system.
        {"+proj=longlat +ellps=WGS84 +geoidgrids=egm96_15.gtx +no_defs", true, true},
        {"+proj=geocent +ellps=WGS84 +units=m +no_defs", true, false},
        // Parameters without "+": the table's NAD83:101 and gk3-d rows.
        {"proj=tmerc  datum=NAD83 lon_0=-85d50 lat_0=30d30 k=.99996 x_0=200000 y_0=0 no_defs", false, false},
        {"proj=tmerc ellps=bessel lon_0=9d0E lat_0=0 x_0=500000 no_def", false, false},
        {"EPSG:3857", false, false},
        {"GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],PRIMEM[\"Greenwich\",0],"
         "UNIT[\"degree\",0.0174532925199433]]",
         false, false},
        {"", false, false},
        {"   ", false, false},
        {"+ellps=WGS84", false, false},
        {"+proj=nosuch", false, false},
        // White space inside a parameter: "datum=potsdam" belongs to "+ellps=bessel".
        {"+proj=tmerc +ellps=bessel datum=potsdam", false, false},
        {"+proj=longlat +ellps=WGS84 +no_defs\r", false, false},
        // A "+" that follows no white space does not start a parameter.
        {"+proj=utm+zone=32 +ellps=GRS80", false, false},
        {"+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad", false, false},
        // Text before the first parameter is dropped; tabs, line feeds and trailing blanks separate.
        {"   +proj=utm +zone=32 +ellps=GRS80", true, false},
        {"utm32: +proj=utm +zone=32 +ellps=GRS80", true, false},
        {"+proj=utm\t+zone=32\n+ellps=GRS80  +units=m  ", true, false},
        {"+proj=utm +zone=32 +ellps=GRS80 +type=crs", true, false},
        // Init files resolve from the installed data.
        {"+init=nad83:101", true, false},
        {"+init=world:bng", true, false},
    };
    for (const Case& c : cases) {
        const Handle h = make(c.definition);
        EXPECT_EQ(h != nullptr, c.created) << '"' << c.definition << '"';
        EXPECT_EQ(isLatLong(h.get()), c.latLong) << '"' << c.definition << '"';
    }
    EXPECT_EQ(createProjection(nullptr), nullptr);
    EXPECT_FALSE(isLatLong(nullptr));
    releaseProjection(nullptr);
}

TEST(ProjAdapter, CountsCreations) {
    const std::uint32_t before = projectionCreationCount();
    const Handle a = make(kWgs84);
    const Handle b = make("+proj=nosuch");
    const Handle c = make("no parameters");
    EXPECT_EQ(projectionCreationCount(), before + 3);
}

TEST(ProjAdapter, GeographicCoordinatesAreRadians) {
    const Handle wgs84 = make(kWgs84);
    const Handle utm = make(kUtm32);
    const Handle grs80 = make("+proj=longlat +ellps=GRS80 +no_defs");
    ASSERT_TRUE(wgs84 && utm && grs80);

    // The first forward case of the EPSG:25832 table.
    const velmo::test::ForwardConversion& f = velmo::test::kProjectionReferences[0].forward[0];
    double x = (f.x * 8.381903171539307e-08 - 180.0) * kDegreesToRadians;
    double y = (f.y * 4.190951585769653e-08 - 90.0) * kDegreesToRadians;
    double z = 0.0;
    ASSERT_EQ(transformPoint(wgs84.get(), utm.get(), x, y, z), 0);
    EXPECT_NEAR(x, f.outX, 1e-3);
    EXPECT_NEAR(y, f.outY, 1e-3);

    // Back, and between two geographic systems without a common datum (no shift): radians again.
    ASSERT_EQ(transformPoint(utm.get(), wgs84.get(), x, y, z), 0);
    EXPECT_NEAR(x * kRadiansToDegrees, f.x * 8.381903171539307e-08 - 180.0, 1e-9);
    EXPECT_NEAR(y * kRadiansToDegrees, f.y * 4.190951585769653e-08 - 90.0, 1e-9);
    double lon = 0.2, lat = -0.7, height = 12.5;
    ASSERT_EQ(transformPoint(wgs84.get(), grs80.get(), lon, lat, height), 0);
    EXPECT_NEAR(lon, 0.2, 1e-14);
    EXPECT_NEAR(lat, -0.7, 1e-14);
    EXPECT_EQ(height, 12.5);
}

TEST(ProjAdapter, FailuresGiveErrorCodes) {
    const Handle wgs84 = make(kWgs84);
    const Handle ortho = make(velmo::test::kOrthographic);
    ASSERT_TRUE(wgs84 && ortho);
    double x = 0.1, y = 0.2, z = 0.0;
    EXPECT_NE(transformPoint(nullptr, wgs84.get(), x, y, z), 0);
    EXPECT_NE(transformPoint(wgs84.get(), nullptr, x, y, z), 0);

    // The far side of the globe, then a point in view: the failure does not stick to the transform.
    x = -170.0 * kDegreesToRadians, y = -50.0 * kDegreesToRadians, z = 0.0;
    EXPECT_NE(transformPoint(wgs84.get(), ortho.get(), x, y, z), 0);
    EXPECT_EQ(x, -170.0 * kDegreesToRadians);
    EXPECT_EQ(y, -50.0 * kDegreesToRadians);
    x = 10.0 * kDegreesToRadians, y = 50.0 * kDegreesToRadians, z = 0.0;
    EXPECT_EQ(transformPoint(wgs84.get(), ortho.get(), x, y, z), 0);
    EXPECT_NEAR(x, 0.0, 1e-6);
    EXPECT_NEAR(y, 0.0, 1e-6);

    x = velmo::test::kBeyondDisc, y = velmo::test::kBeyondDisc, z = 0.0;
    EXPECT_NE(transformPoint(ortho.get(), wgs84.get(), x, y, z), 0);
    x = 0.1, y = 0.2, z = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(transformPoint(wgs84.get(), ortho.get(), x, y, z), 0);
}

}  // namespace
}  // namespace com::kest::quor::access
