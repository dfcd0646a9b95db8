#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/BoostGeometryBridge.h"
#include "support/GeometryFixtures.h"
#include "support/GeometrySamples.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/alg/BBClippingEngine.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::alg::BBClippingEngine;
using com::kest::map::tarnel::geo::alg::BBClippingEnginePtr;
namespace vg = velmo::test::geo;

// Boost.Geometry's intersection is the reference. The engine's walk differs from it in form on
// purpose (corners repeat, edges run along the box and back, a concave ring that Boost splits
// into several polygons stays one ring), so areas are compared by their even-odd area and lines
// piece by piece.

namespace {

constexpr vg::SampleBox kBox{0, 0, 10, 10};

const vg::BoostBox& boostBox() {
    static const vg::BoostBox box(vg::BoostPoint(kBox.x, kBox.y),
                                  vg::BoostPoint(kBox.x + kBox.width, kBox.y + kBox.height));
    return box;
}

BBClippingEnginePtr engine() {
    const BBClippingEnginePtr e(new BBClippingEngine());
    e->setClip(kBox.x, kBox.y, kBox.width, kBox.height);
    return e;
}

double shoelace(const DoubleGeometryPtr& g, std::int32_t from, std::int32_t to) {
    double twice = 0.0;
    for (std::int32_t i = from; i < to; ++i) {
        const std::int32_t next = i + 1 < to ? i + 1 : from;
        twice += g->x->data[i] * g->y->data[next] - g->x->data[next] * g->y->data[i];
    }
    return std::fabs(twice) * 0.5;
}

// Outer rings (kind 3) count, their holes (kind 4) are taken off.
double evenOddArea(const DoubleGeometryPtr& g) {
    double area = 0.0;
    for (std::int32_t s = 0; s < g->size;) {
        const std::int32_t e = g->endOfPart(s + 1);
        const std::int32_t kind = g->kinds->data[s];
        EXPECT_TRUE(kind == DoubleGeometry::KIND_AREA || kind == DoubleGeometry::KIND_SUBAREA) << kind;
        area += (kind == DoubleGeometry::KIND_AREA ? 1.0 : -1.0) * shoelace(g, s, e);
        s = e;
    }
    return area;
}

}  // namespace

TEST(BBClippingBoostTest, StarAreasKeepBoostsIntersectionArea) {
    vg::SampleRandom random(0x5EED0105ull);
    const BBClippingEnginePtr clipper = engine();
    std::int32_t cut = 0;
    for (std::int32_t k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        const DoubleGeometryPtr src(new DoubleGeometry());
        vg::appendArea(src, vg::starArea(random, kBox, k % 2 == 1));
        const vg::TypedPoints before = vg::typedOf(src);
        const DoubleGeometryPtr dst(new DoubleGeometry());
        clipper->clip(src, dst);

        vg::BoostMultiPolygon expected;
        vg::bg::intersection(vg::polygonOf(src, 0), boostBox(), expected);
        const double reference = vg::bg::area(expected);
        EXPECT_NEAR(evenOddArea(dst), reference, 1e-9 * (reference > 1.0 ? reference : 1.0));
        EXPECT_EQ(vg::typedOf(src), before);
        if (reference > 0.0 && reference < 100.0) ++cut;
    }
    // The samples must cross the box, not just lie inside or outside it.
    EXPECT_GT(cut, 100);
}

TEST(BBClippingBoostTest, PolylinesGiveBoostsPieces) {
    vg::SampleRandom random(0x5EED0106ull);
    const BBClippingEnginePtr clipper = engine();
    std::int32_t pieces = 0;
    for (std::int32_t k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        const DoubleGeometryPtr src(new DoubleGeometry());
        vg::appendPart(src, DoubleGeometry::KIND_LINE, vg::polyline(random, kBox, random.between(2, 30)));
        const DoubleGeometryPtr dst(new DoubleGeometry());
        clipper->clip(src, dst);

        vg::BoostMultiLinestring expected;
        vg::bg::intersection(vg::linestringOf(src, 0, src->size), boostBox(), expected);
        std::vector<vg::BoostLinestring> ours;
        for (std::int32_t s = 0; s < dst->size;) {
            const std::int32_t e = dst->endOfPart(s + 1);
            EXPECT_EQ(dst->kinds->data[s], DoubleGeometry::KIND_LINE);
            ours.push_back(vg::linestringOf(dst, s, e));
            s = e;
        }
        ASSERT_EQ(ours.size(), expected.size());
        for (std::size_t p = 0; p < ours.size(); ++p) {
            ASSERT_EQ(ours[p].size(), expected[p].size()) << "piece " << p;
            for (std::size_t i = 0; i < ours[p].size(); ++i) {
                EXPECT_NEAR(ours[p][i].x(), expected[p][i].x(), 1e-9) << "piece " << p << " point " << i;
                EXPECT_NEAR(ours[p][i].y(), expected[p][i].y(), 1e-9) << "piece " << p << " point " << i;
            }
        }
        pieces += static_cast<std::int32_t>(ours.size());
    }
    EXPECT_GT(pieces, 200);
}
