#include <gtest/gtest.h>

#include <cstdint>

#include "base/MemoryFigures.h"
#include "toolkit/geo/DoubleGeometry.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;

TEST(DoubleGeometryPoolTest, ObtainTakesTheLastRecycledGeometry) {
    const DoubleGeometryPtr fresh = DoubleGeometry::obtain();
    ASSERT_FALSE(fresh.isNull());
    EXPECT_EQ(fresh->size, 0);
    const DoubleGeometryPtr a(new DoubleGeometry());
    const DoubleGeometryPtr b(new DoubleGeometry());
    for (std::int32_t i = 0; i < 7; ++i) b->lineTo(i, i);
    DoubleGeometry::recycle(a);
    DoubleGeometry::recycle(DoubleGeometryPtr());
    DoubleGeometry::recycle(b);
    EXPECT_EQ(b->size, 0);
    const DoubleGeometryPtr first = DoubleGeometry::obtain();
    EXPECT_EQ(first.get(), b.get());
    EXPECT_EQ(first->size, 0);
    EXPECT_EQ(first->x->length, 9);
    EXPECT_EQ(first->kinds->length, 9);
    EXPECT_EQ(DoubleGeometry::obtain().get(), a.get());
    const DoubleGeometryPtr made = DoubleGeometry::obtain();
    EXPECT_NE(made.get(), a.get());
    EXPECT_NE(made.get(), b.get());
    // No duplicate check: one geometry recycled twice comes out twice.
    DoubleGeometry::recycle(made);
    DoubleGeometry::recycle(made);
    EXPECT_EQ(DoubleGeometry::obtain().get(), made.get());
    EXPECT_EQ(DoubleGeometry::obtain().get(), made.get());
}

TEST(DoubleGeometryPoolTest, ReuseAllocatesNothing) {
#ifdef VELMO_FORCE_NO_POOL
    GTEST_SKIP() << "no pool in this build: every block comes from glibc, the free figure is not kept";
#else
    const auto round = [] {
        const DoubleGeometryPtr g = DoubleGeometry::obtain();
        for (std::int32_t i = 0; i < 50; ++i) g->lineTo(i, -i);
        DoubleGeometry::recycle(g);
    };
    round();
    round();
    const std::int64_t before = com::kest::base::freeMemory();
    for (std::int32_t i = 0; i < 1000; ++i) round();
    EXPECT_EQ(com::kest::base::freeMemory(), before);
#endif
}
