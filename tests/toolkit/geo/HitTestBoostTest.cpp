#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "support/BoostGeometryBridge.h"
#include "support/GeometrySamples.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/GeometryUtils.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::GeometryUtils;
namespace vg = velmo::test::geo;

namespace {

// The ring from .. to - 1 as a closed linestring: its outline.
vg::BoostLinestring outline(const DoubleGeometryPtr& g, std::int32_t from, std::int32_t to) {
    vg::BoostLinestring line = vg::linestringOf(g, from, to);
    line.push_back(line.front());
    return line;
}

}  // namespace

// 50 star-shaped areas with holes, 200 seeded points around each. Boost's within and distance
// are the reference; the one deliberate difference is a point inside the hole, which lies in a
// ring of its own here and so gets distance 0.
TEST(HitTestBoostTest, StarAreasWithHolesAgainstBoost) {
    const vg::SampleBox box{0, 0, 10, 10};
    vg::SampleRandom random(0x5EED0120ull);
    std::int32_t inside = 0;
    std::int32_t inHole = 0;
    std::int32_t outside = 0;
    for (std::int32_t k = 0; k < 50; ++k) {
        SCOPED_TRACE(k);
        const vg::StarArea star = vg::starArea(random, box, true);
        const DoubleGeometryPtr g(new DoubleGeometry());
        vg::appendArea(g, star);
        const std::int32_t holeStart = static_cast<std::int32_t>(star.outer.size());
        const vg::BoostPolygon polygon = vg::polygonOf(g, 0);
        const vg::BoostLinestring outer = vg::linestringOf(g, 0, holeStart);
        const vg::BoostLinestring outerOutline = outline(g, 0, holeStart);
        const vg::BoostLinestring holeOutline = outline(g, holeStart, g->size);
        vg::BoostBox extent;
        vg::bg::envelope(polygon, extent);
        for (std::int32_t q = 0; q < 200; ++q) {
            const vg::BoostPoint p(random.uniform(extent.min_corner().x() - 2, extent.max_corner().x() + 2),
                                   random.uniform(extent.min_corner().y() - 2, extent.max_corner().y() + 2));
            const double px = p.x();
            const double py = p.y();
            const double toEdges = std::min(vg::bg::distance(p, outerOutline), vg::bg::distance(p, holeOutline));
            const bool within = vg::bg::within(p, polygon);
            if (toEdges > 1e-9) {
                EXPECT_EQ(GeometryUtils::contains(g, px, py), within) << px << " " << py;
            }
            EXPECT_NEAR(GeometryUtils::distanceToPolyline(g, 0, holeStart, px, py), vg::bg::distance(p, outer), 1e-9);
            const bool inOuter = vg::bg::within(p, polygon.outer());
            if (!inOuter && toEdges > 1e-9) {
                EXPECT_NEAR(GeometryUtils::distanceToGeometry(g, px, py), vg::bg::distance(p, polygon), 1e-9);
                ++outside;
            } else if (inOuter && !within && toEdges > 1e-9) {
                EXPECT_EQ(GeometryUtils::distanceToGeometry(g, px, py), 0);
                EXPECT_GT(vg::bg::distance(p, polygon), 0);
                ++inHole;
            } else if (within) {
                EXPECT_EQ(GeometryUtils::distanceToGeometry(g, px, py), 0);
                ++inside;
            }
        }
    }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(inHole, 50);
    EXPECT_GT(outside, 1000);
}
