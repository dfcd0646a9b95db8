#pragma once
// Checks shared by the tests of the view transformations.
#include <gtest/gtest.h>

#include <initializer_list>

#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace velmo::test {

struct MapToScreen {
    double x, y, sx, sy;
};

// Each map point lands on its screen point and comes back within 1e-12.
inline void expectRoundTrips(const ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr& t,
                             std::initializer_list<MapToScreen> cases) {
    namespace geo = ::com::kest::map::tarnel::geo;
    for (const MapToScreen& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        const geo::DoublePointPtr p(new geo::DoublePoint(c.x, c.y));
        ASSERT_TRUE(t->transform(p));
        EXPECT_DOUBLE_EQ(p->x, c.sx);
        EXPECT_DOUBLE_EQ(p->y, c.sy);
        ASSERT_TRUE(t->inverseTransform(p));
        EXPECT_NEAR(p->x, c.x, 1e-12);
        EXPECT_NEAR(p->y, c.y, 1e-12);
    }
}

// A linear view whose pixels per unit are set by hand, for the tests that compare with ppu alone.
inline ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr viewAtPpu(double ppu) {
    const ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr t(
        new ::com::kest::map::tarnel::layout::street::transform::LinearPointTransformation());
    t->ppu = ppu;
    return t;
}

}  // namespace velmo::test
