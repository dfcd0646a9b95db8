#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/Failures.h"
#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/PointAppender.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::DoublePointBuffer;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using com::kest::map::tarnel::geo::PointAppender;
using velmo::test::failureOf;
using velmo::test::geo::geometryOf;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;
namespace lang = tolv::base::java::lang;

TEST(PointAppenderTest, GrowsByTheBufferRuleAndKeepsTheSizeCurrent) {
    const DoublePointBufferPtr b(new DoublePointBuffer());
    PointAppender out(*b);
    // From no arrays: 2, then half again each time (2, 3, 4, 6, 9, 13) by the growth rule.
    const std::int32_t lengths[] = {2, 2, 3, 4, 6, 6, 9, 9, 9, 13};
    for (std::int32_t i = 0; i < 10; ++i) {
        out.add(i, -i);
        EXPECT_EQ(b->size, i + 1);
        EXPECT_EQ(b->x->length, lengths[i]) << i;
        EXPECT_EQ(b->y->length, lengths[i]) << i;
    }
    for (std::int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(b->x->data[i], i);
        EXPECT_EQ(b->y->data[i], -i);
    }
}

TEST(PointAppenderTest, PutWritesCandidatesAndAdvanceCountsOnlyTheKeptOnes) {
    const DoubleGeometryPtr g = geometryOf({{2, 0, 0}});
    PointAppender out(*g);
    out.reserve(3);
    out.put(0, 5, 1, 1);
    out.put(1, 5, 2, 2);
    out.advance(1);
    out.add(5, 3, 3);
    EXPECT_EQ(typedOf(g), (TypedPoints{{2, 0, 0}, {5, 1, 1}, {5, 3, 3}}));
    EXPECT_EQ(out.size(), 3);
}

TEST(PointAppenderTest, CountsOnlyTheRoomAllThreeArraysOfAGeometryHold) {
    const DoubleGeometryPtr g = geometryOf({{2, 0, 0}, {5, 1, 1}});
    g->setCapacity(8);
    g->kinds = new lang::ByteArray(2);
    g->kinds->data[0] = 2;
    g->kinds->data[1] = 5;
    PointAppender out(*g);
    out.add(5, 2, 2);
    ASSERT_GE(g->kinds->length, 3);
    EXPECT_EQ(g->x->length, g->kinds->length);
    EXPECT_EQ(typedOf(g), (TypedPoints{{2, 0, 0}, {5, 1, 1}, {5, 2, 2}}));
}

TEST(PointAppenderTest, SizesOutsideTheArraysAppendWhereAddPointWould) {
    // A size beyond the arrays: growth to one more point, written at that size.
    const DoublePointBufferPtr beyond(new DoublePointBuffer(2));
    beyond->size = 5;
    PointAppender(*beyond).add(7, 8);
    EXPECT_EQ(beyond->size, 6);
    EXPECT_GE(beyond->x->length, 6);
    EXPECT_EQ(beyond->x->data[5], 7);
    EXPECT_EQ(beyond->y->data[5], 8);
    // A negative size appends from 0 rather than before the arrays.
    const DoublePointBufferPtr negative(new DoublePointBuffer(2));
    negative->size = -3;
    PointAppender(*negative).add(7, 8);
    EXPECT_EQ(negative->size, 1);
    EXPECT_EQ(negative->x->data[0], 7);
}

TEST(PointAppenderTest, GrowthPastTheIntRangeFailsWithNothingChanged) {
    const std::int32_t full = std::numeric_limits<std::int32_t>::max();
    const DoublePointBufferPtr b(new DoublePointBuffer(2));
    b->size = full;
    PointAppender buffer(*b);
    EXPECT_NE(failureOf<lang::OutOfMemoryErrorPtr>([&] { buffer.add(1, 1); }), "<no exception>");
    EXPECT_EQ(b->size, full);
    EXPECT_EQ(b->x->length, 2);

    const DoubleGeometryPtr g = geometryOf({{2, 0, 0}});
    g->size = full;
    PointAppender geometry(*g);
    EXPECT_NE(failureOf<lang::OutOfMemoryErrorPtr>([&] { geometry.reserve(1); }), "<no exception>");
    EXPECT_EQ(g->size, full);
}
