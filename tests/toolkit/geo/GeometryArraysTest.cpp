#include <gtest/gtest.h>

#include <cstdint>

#include "support/Failures.h"
#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/GeometryArrays.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::ensureRoom;
using com::kest::map::tarnel::geo::readablePoints;
using velmo::test::failureOf;
using velmo::test::geo::geometryOf;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;
namespace lang = tolv::base::java::lang;

TEST(GeometryArraysTest, ReadablePointsAreTheSizeCutToAllThreeArrays) {
    const DoubleGeometryPtr g = geometryOf({{2, 0, 0}, {5, 1, 1}, {5, 2, 2}});
    EXPECT_EQ(readablePoints(*g), 3);
    g->size = 50;
    EXPECT_EQ(readablePoints(*g), g->x->length);
    g->kinds = new lang::ByteArray(2);
    EXPECT_EQ(readablePoints(*g), 2);
    g->size = -4;
    EXPECT_EQ(readablePoints(*g), 0);
    EXPECT_EQ(readablePoints(DoubleGeometry()), 0);
}

TEST(GeometryArraysTest, EnsureRoomGrowsAllThreeArraysOrRefusesBeforeAnyChange) {
    const DoubleGeometryPtr g = geometryOf({{2, 0, 0}, {5, 1, 1}, {5, 2, 2}});
    g->trim();
    ensureRoom(*g, 3);
    EXPECT_EQ(g->x->length, 3);
    ensureRoom(*g, 10);
    EXPECT_GE(g->x->length, 10);
    EXPECT_EQ(g->y->length, g->x->length);
    EXPECT_EQ(g->kinds->length, g->x->length);
    EXPECT_EQ(typedOf(g), (TypedPoints{{2, 0, 0}, {5, 1, 1}, {5, 2, 2}}));

    // A kind array shorter than the coordinates is brought to their length.
    g->kinds = new lang::ByteArray(1);
    ensureRoom(*g, 3);
    EXPECT_GE(g->kinds->length, g->x->length);

    const lang::DoubleArrayPtr x = g->x;
    EXPECT_EQ(failureOf<lang::OutOfMemoryErrorPtr>([&] { ensureRoom(*g, std::int64_t{1} << 31); }), "<no message>");
    EXPECT_EQ(g->x.get(), x.get());
}
