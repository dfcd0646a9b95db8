#include "engine/access/PointConverter.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/ProjectionReference.h"

namespace com::kest::quor::access {
namespace {

using velmo::test::kProjectionReferences;
using velmo::test::ProjectionReference;

EnginePoint at(std::uint32_t x, std::uint32_t y, double z = 0.0) { return {{x, y}, z}; }

// Degrees of the words, by hand: x * 360 / 2^32 - 180 and y * 180 / 2^32 - 90.
TEST(PointConverter, Wgs84Output) {
    struct Case {
        EnginePoint point;
        double x, y;
    };
    const Case cases[] = {
        {at(0, 0), -180.0, -90.0},
        {at(0x80000000u, 0x80000000u, 12.5), 0.0, 0.0},
        {at(0xFFFFFFFFu, 0xFFFFFFFFu), 179.99999991618097, 89.99999995809048},
        {EnginePoint{}, 179.99999991618097, -41.909508439712226},
    };
    PointConverter converter;
    for (const Case& c : cases) {
        EXPECT_EQ(converter.toOutput(c.point), 0);
        EXPECT_EQ(converter.x(), c.x);
        EXPECT_EQ(converter.y(), c.y);
        EXPECT_EQ(converter.z(), c.point.z);
    }
}

// A never-set point is converted right after construction and after a projection change, not
// answered with the previous results.
TEST(PointConverter, InvalidPointIsConvertedAfterConstructionAndProjectionChanges) {
    PointConverter converter;
    EXPECT_EQ(converter.toOutput(EnginePoint{}), 0);
    EXPECT_EQ(converter.x(), 179.99999991618097);
    EXPECT_EQ(converter.y(), -41.909508439712226);

    ASSERT_TRUE(converter.setOutputProjection("EPSG:25832"));
    EXPECT_EQ(converter.toOutput(EnginePoint{}), 0);
    const double eastingOfInvalid = converter.x();
    EXPECT_NE(eastingOfInvalid, 179.99999991618097);
    ASSERT_TRUE(converter.setOutputProjection(nullptr));
    EXPECT_EQ(converter.toOutput(EnginePoint{}), 0);
    EXPECT_EQ(converter.x(), 179.99999991618097);
    EXPECT_EQ(converter.y(), -41.909508439712226);
}

TEST(PointConverter, OutputMatchesCs2cs) {
    for (const ProjectionReference& r : kProjectionReferences) {
        PointConverter converter;
        ASSERT_TRUE(converter.setOutputProjection(r.name)) << r.name;
        for (const auto& f : r.forward) {
            EXPECT_EQ(converter.toOutput(at(f.x, f.y, f.z)), 0) << r.name;
            EXPECT_NEAR(converter.x(), f.outX, r.tolerance) << r.name << " " << r.unit << " at " << f.x << ", " << f.y;
            EXPECT_NEAR(converter.y(), f.outY, r.tolerance) << r.name << " " << r.unit << " at " << f.x << ", " << f.y;
            EXPECT_NEAR(converter.z(), f.outZ, 1e-6) << r.name;
        }
    }
}

// Engine words within 1 of lonLatToEngine of cs2cs's degrees, through both input paths.
TEST(PointConverter, InputMatchesCs2cs) {
    for (const ProjectionReference& r : kProjectionReferences) {
        ASSERT_TRUE(pointConverter().setInputProjection(r.name)) << r.name;
        ProjectedPoint projected;
        ASSERT_TRUE(projected.converter.setInputProjection(r.name)) << r.name;
        for (const auto& c : r.inverse) {
            EnginePoint point;
            ASSERT_TRUE(PointConverter::setPoint(point, c.x, c.y, c.z)) << r.name;
            ASSERT_TRUE(projected.fromInput(c.x, c.y, c.z)) << r.name;
            for (const EnginePoint& p : {point, projected.point}) {
                EXPECT_NEAR(static_cast<double>(p.position.x), static_cast<double>(c.outX), 1.0) << r.name << " " << c.x;
                EXPECT_NEAR(static_cast<double>(p.position.y), static_cast<double>(c.outY), 1.0) << r.name << " " << c.y;
                EXPECT_NEAR(p.z, c.outZ, 1e-6) << r.name;
            }
        }
    }
}

TEST(PointConverter, Wgs84InputTakesDegreesAndHeightAsGiven) {
    struct Case {
        double lon, lat, z;
        std::uint32_t x, y;
    };
    // lonLatToEngine by hand: trunc((v + 180) / 360 * 4294967295), clamped.
    const Case cases[] = {
        {0.0, 0.0, 7.25, 2147483647u, 2147483647u},
        {-180.0, -90.0, 0.0, 0u, 0u},
        {200.0, -100.0, -3.0, 0xFFFFFFFFu, 0u},
    };
    for (const Case& c : cases) {
        EnginePoint point;
        ASSERT_TRUE(PointConverter::setPoint(point, c.lon, c.lat, c.z));
        EXPECT_EQ(point.position, (Position{c.x, c.y}));
        EXPECT_EQ(point.z, c.z);
    }
    PointConverter converter;
    EnginePoint origin;
    ASSERT_TRUE(PointConverter::setPoint(origin, 0.0, 0.0, 0.0));
    EXPECT_EQ(converter.toOutput(origin), 0);
    EXPECT_EQ(converter.x(), -8.381903171539307e-08);
    EXPECT_EQ(converter.y(), -4.190951585769653e-08);
}

TEST(PointConverter, ProjectionChangeRecomputesTheSamePoint) {
    const auto& utm = kProjectionReferences[0];
    const auto& gaussKrueger = kProjectionReferences[1];
    ASSERT_EQ(utm.forward[0].x, gaussKrueger.forward[0].x);
    const EnginePoint point = at(utm.forward[0].x, utm.forward[0].y);
    PointConverter converter;
    ASSERT_TRUE(converter.setOutputProjection(utm.name));
    converter.toOutput(point);
    EXPECT_NEAR(converter.x(), utm.forward[0].outX, utm.tolerance);
    converter.toOutput(point);
    EXPECT_NEAR(converter.x(), utm.forward[0].outX, utm.tolerance);
    ASSERT_TRUE(converter.setOutputProjection(gaussKrueger.name));
    converter.toOutput(point);
    EXPECT_NEAR(converter.x(), gaussKrueger.forward[0].outX, gaussKrueger.tolerance);
    EXPECT_NEAR(converter.y(), gaussKrueger.forward[0].outY, gaussKrueger.tolerance);
}

TEST(PointConverter, RejectedProjectionSelectsWgs84) {
    const auto& f = kProjectionReferences[0].forward[0];
    const EnginePoint point = at(f.x, f.y);
    const double lon = f.x * 8.381903171539307e-08 - 180.0;
    const double lat = f.y * 4.190951585769653e-08 - 90.0;
    for (const char* rejected : {"+proj=nosuch", "NAD83:101", "EPSG:3857", ""}) {
        PointConverter converter;
        ASSERT_TRUE(converter.setOutputProjection("EPSG:25832"));
        converter.toOutput(point);
        EXPECT_NEAR(converter.x(), f.outX, 1e-3);
        EXPECT_FALSE(converter.setOutputProjection(rejected)) << rejected;
        EXPECT_EQ(converter.toOutput(point), 0);
        EXPECT_EQ(converter.x(), lon) << rejected;
        EXPECT_EQ(converter.y(), lat) << rejected;

        ASSERT_TRUE(converter.setOutputProjection("EPSG:25832"));
        converter.toOutput(point);
        EXPECT_TRUE(converter.setOutputProjection(nullptr));
        converter.toOutput(point);
        EXPECT_EQ(converter.x(), lon);
    }
    ASSERT_FALSE(pointConverter().setInputProjection("+proj=nosuch"));
    EnginePoint p;
    ASSERT_TRUE(PointConverter::setPoint(p, 0.0, 0.0, 0.0));
    EXPECT_EQ(p.position, (Position{2147483647u, 2147483647u}));
}

TEST(PointConverter, FailedTransforms) {
    PointConverter converter;
    ASSERT_TRUE(converter.setOutputProjection(velmo::test::kOrthographic));
    EXPECT_NE(converter.toOutput(at(velmo::test::kFarSideX, velmo::test::kFarSideY, 5.0)), 0);
    EXPECT_EQ(converter.x(), 0.0);
    EXPECT_EQ(converter.y(), 0.0);
    EXPECT_EQ(converter.z(), 0.0);
    // The centre of the disc maps to the origin; the failure before does not stick.
    EnginePoint centre;
    ASSERT_TRUE(PointConverter::setPoint(centre, 10.0, 50.0, 5.0));
    EXPECT_EQ(converter.toOutput(centre), 0);
    EXPECT_NEAR(converter.x(), 0.0, 0.1);
    EXPECT_NEAR(converter.y(), 0.0, 0.1);
    EXPECT_EQ(converter.z(), 5.0);

    const EnginePoint before = at(123, 456, 7.0);
    ASSERT_TRUE(pointConverter().setInputProjection(velmo::test::kOrthographic));
    EnginePoint point = before;
    EXPECT_FALSE(PointConverter::setPoint(point, velmo::test::kBeyondDisc, velmo::test::kBeyondDisc, 0.0));
    EXPECT_EQ(point.position, before.position);
    EXPECT_EQ(point.z, before.z);

    ProjectedPoint projected;
    projected.point = before;
    ASSERT_TRUE(projected.converter.setInputProjection(velmo::test::kOrthographic));
    EXPECT_FALSE(projected.fromInput(velmo::test::kBeyondDisc, velmo::test::kBeyondDisc, 0.0));
    EXPECT_EQ(projected.point.position, before.position);
    EXPECT_TRUE(projected.fromInput(0.0, 0.0, 0.0));
    EXPECT_NE(projected.point.position, before.position);
}

}  // namespace
}  // namespace com::kest::quor::access

namespace com::kest::quor::access {
namespace {

// Areas of use from PROJ's EPSG database: ETRS89 (EPSG 4258) is geographic and answers its box
// in degrees as the database gives it (-16.1 .. 40.18 E, 32.88 .. 84.73 N); WGS84 longitude and
// latitude written as parameters, and a name nothing resolves, answer none.
TEST(PointConverter, AreaOfUse) {
    PointConverter converter;
    double box[4] = {1, 2, 3, 4};
    ASSERT_TRUE(converter.areaOfUse("+init=epsg:4258", box[0], box[1], box[2], box[3]));
    EXPECT_NEAR(box[0], -16.1, 1e-9);
    EXPECT_NEAR(box[1], 32.88, 1e-9);
    EXPECT_NEAR(box[2], 40.18, 1e-9);
    EXPECT_NEAR(box[3], 84.73, 1e-9);
    double untouched[4] = {1, 2, 3, 4};
    for (const char* text : {"+proj=longlat +ellps=WGS84 +no_defs", "+proj=nosuchprojection"}) {
        EXPECT_FALSE(converter.areaOfUse(text, untouched[0], untouched[1], untouched[2], untouched[3])) << text;
    }
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[3], 4);
}

}  // namespace
}  // namespace com::kest::quor::access
