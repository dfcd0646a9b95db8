#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/alg/BBClippingEngine.h"

using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::alg::BBClippingEngine;
using com::kest::map::tarnel::geo::alg::BBClippingEnginePtr;
using velmo::test::failureOf;
using velmo::test::geo::geometryOf;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;
namespace lang = tolv::base::java::lang;

namespace {

BBClippingEnginePtr engineFor(double x, double y, double width, double height) {
    const BBClippingEnginePtr engine(new BBClippingEngine());
    engine->setClip(x, y, width, height);
    return engine;
}

struct ClipCase {
    std::string name;
    TypedPoints source;
    bool markEmptyParts;
    TypedPoints expected;
};

// Clips every case against the box and checks that the source is as it was.
void expectClips(const BBClippingEnginePtr& engine, const std::vector<ClipCase>& cases) {
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DoubleGeometryPtr src = geometryOf(c.source);
        const DoubleGeometryPtr dst(new DoubleGeometry());
        engine->clip(src, dst, c.markEmptyParts);
        EXPECT_EQ(typedOf(dst), c.expected);
        EXPECT_EQ(src->size, static_cast<std::int32_t>(c.source.size()));
        EXPECT_EQ(typedOf(src), c.source);
    }
}

}  // namespace

// The box (0, 0, 10, 10); every crossing below is exact in binary, worked out by hand from the
// interpolation rules.
TEST(BBClippingEngineTest, PointsLinesAndRingsAgainstTheBox) {
    const std::vector<ClipCase> cases = {
        {"points on the edges stay, outside ones go", {{1, 10, 5}, {1, 0, 0}, {1, -0.5, 5}, {1, 5, 10.5}}, false,
         {{1, 10, 5}, {1, 0, 0}}},
        {"a line crossing through leaves its two edge points", {{2, -5, 5}, {5, 15, 5}}, false,
         {{2, 0, 5}, {5, 10, 5}}},
        // Left crossing y = (-12 - 16) / -14 = 2; exit at x = 10: y = (-4 - 80) / -12 = 7.
        {"a slanted line", {{2, -2, 1}, {5, 12, 8}}, false, {{2, 0, 2}, {5, 10, 7}}},
        // Back in across the right side at y = (25 + 40) / 10 = 6.5.
        {"leaving and re-entering gives two pieces", {{2, 5, 5}, {5, 15, 5}, {5, 5, 8}}, false,
         {{2, 5, 5}, {5, 10, 5}, {2, 10, 6.5}, {5, 5, 8}}},
        {"a line outside gives nothing", {{2, -5, -5}, {5, -1, 20}}, false, {}},
        {"marked, a placeholder", {{2, -5, -5}, {5, -1, 20}}, true, {{-1, 0, 0}}},
        // Crosses x = 0 at y = -1, which lies above the box.
        {"a line passing the corner gives nothing", {{2, -2, 1}, {5, 1, -2}}, false, {}},
        {"marked, a placeholder", {{2, -2, 1}, {5, 1, -2}}, true, {{-1, 0, 0}}},
        {"a one-point line inside is a one-point piece", {{2, 5, 5}}, false, {{2, 5, 5}}},
        {"a one-point line outside gives nothing", {{2, 15, 5}}, false, {}},
        {"a stray continuation gives nothing", {{5, 5, 5}}, false, {}},
        {"a square around the box becomes its corners", {{3, -5, -5}, {5, 15, -5}, {5, 15, 15}, {5, -5, 15}}, false,
         {{3, 0, 0}, {5, 0, 0}, {5, 10, 0}, {5, 10, 10}, {5, 0, 10}}},
        {"a ring inside gets its closing point", {{3, 2, 2}, {5, 8, 2}, {5, 8, 8}, {5, 2, 8}}, false,
         {{3, 2, 2}, {5, 8, 2}, {5, 8, 8}, {5, 2, 8}, {5, 2, 2}}},
        {"a closed ring inside is copied", {{3, 2, 2}, {5, 8, 2}, {5, 5, 8}, {5, 2, 2}}, false,
         {{3, 2, 2}, {5, 8, 2}, {5, 5, 8}, {5, 2, 2}}},
        // Out across the right side, back across the top: the corner (10, 0) joins the two.
        {"a ring leaving across one side and returning across another",
         {{3, 5, 5}, {5, 15, 5}, {5, 15, -5}, {5, 5, -5}}, false,
         {{3, 5, 5}, {5, 10, 5}, {5, 10, 0}, {5, 5, 0}, {5, 5, 5}}},
        {"a hole of a kept outer ring stays a hole",
         {{3, 1, 1}, {5, 9, 1}, {5, 9, 9}, {5, 1, 9}, {4, 3, 3}, {5, 3, 6}, {5, 6, 6}}, false,
         {{3, 1, 1}, {5, 9, 1}, {5, 9, 9}, {5, 1, 9}, {5, 1, 1}, {4, 3, 3}, {5, 3, 6}, {5, 6, 6}, {5, 3, 3}}},
        // The outer ring lies left of the box, level with it: the first hole becomes a new area
        // and the second joins it.
        {"holes of an emptied outer ring",
         {{3, -8, 1}, {5, -2, 1}, {5, -2, 9}, {5, -8, 9}, {4, 2, 2}, {5, 4, 2}, {5, 4, 4}, {4, 6, 6}, {5, 8, 6},
          {5, 8, 8}},
         false, {{3, 2, 2}, {5, 4, 2}, {5, 4, 4}, {5, 2, 2}, {4, 6, 6}, {5, 8, 6}, {5, 8, 8}, {5, 6, 6}}},
        {"an emptied area alone, marked", {{3, -8, 1}, {5, -2, 1}, {5, -2, 9}}, true, {{-1, 0, 0}}},
        // The line stops at its first control point; the stray rest gives nothing; the next
        // line is clipped as usual.
        {"a curve cuts its line off",
         {{2, 1, 1}, {5, 3, 1}, {6, 4, 2}, {6, 5, 2}, {5, 6, 1}, {5, 8, 1}, {2, 1, 5}, {5, 12, 5}}, false,
         {{2, 1, 1}, {5, 3, 1}, {2, 1, 5}, {5, 10, 5}}},
        {"mixed parts, marked",
         {{1, 5, 5}, {1, 50, 5}, {2, -5, 5}, {5, 15, 5}, {3, 20, 2}, {5, 30, 2}, {5, 30, 8}}, true,
         {{1, 5, 5}, {-1, 0, 0}, {2, 0, 5}, {5, 10, 5}, {-1, 0, 0}}},
        {"a ring in a corner region leaves that corner alone", {{3, 20, 20}, {5, 30, 20}, {5, 30, 30}}, false,
         {{3, 10, 10}}},
    };
    expectClips(engineFor(0, 0, 10, 10), cases);
}

// From the top-left corner region to the bottom-right one and back, twice, then through the
// top-right one to the bottom-left one: every pass through a corner region adds that corner, so
// the six source points give thirteen, more than the destination's first growth to twice the
// source. The crossings of the diagonal with x = 0 come out as -0.
TEST(BBClippingEngineTest, RingThroughAllCornerRegionsOutgrowsTheFirstGrowth) {
    const DoubleGeometryPtr src =
        geometryOf({{3, -1, -1}, {5, 11, 11}, {5, -1, -1}, {5, 11, 11}, {5, 11, -1}, {5, -1, 11}});
    const DoubleGeometryPtr dst(new DoubleGeometry());
    engineFor(0, 0, 10, 10)->clip(src, dst);
    const TypedPoints expected = {{3, 0, 0},   {5, 0, -0.0}, {5, 10, 10}, {5, 10, 10}, {5, 10, 10},
                                  {5, 0, 0},   {5, 0, 0},    {5, 0, -0.0}, {5, 10, 10}, {5, 10, 10},
                                  {5, 10, 0},  {5, 0, 10},   {5, 0, 10}};
    EXPECT_EQ(typedOf(dst), expected);
    EXPECT_GT(dst->size, 2 * src->size);
}

// The segment passes the box's top-left corner (0.1, 0.7) within rounding: its crossing with
// x = 0.1 comes out just above y = 0.7 and its crossing with y = 0.7 just left of x = 0.1, so
// taking the crossings in turn would never end. The piece starts at the corner.
TEST(BBClippingEngineTest, SegmentThroughACornerWithinRoundingEnds) {
    const double ax = -0.6198334440118295, ay = -0.7445583416964106;
    const double bx = 7.233539750009448, by = 15.015553740136767;
    const DoubleGeometryPtr dst(new DoubleGeometry());
    engineFor(0.1, 0.7, 20, 20)->clip(geometryOf({{2, ax, ay}, {5, bx, by}}), dst);
    EXPECT_EQ(typedOf(dst), (TypedPoints{{2, 0.1, 0.7}, {5, bx, by}}));
}

// An open ring is closed for the time of its walk by writing its first point behind it: into
// spare room, over the start of the next part, or into grown arrays when there is no room.
TEST(BBClippingEngineTest, ClosingPointIsTakenBackFromTheSource) {
    const TypedPoints ring = {{3, 2, 2}, {5, 8, 2}, {5, 8, 8}};
    const TypedPoints clipped = {{3, 2, 2}, {5, 8, 2}, {5, 8, 8}, {5, 2, 2}};
    const BBClippingEnginePtr engine = engineFor(0, 0, 10, 10);

    const DoubleGeometryPtr spare = geometryOf(ring);
    spare->ensureCapacity(8);
    spare->x->data[3] = 77;
    spare->y->data[3] = 78;
    const DoubleGeometryPtr out(new DoubleGeometry());
    engine->clip(spare, out);
    EXPECT_EQ(typedOf(out), clipped);
    EXPECT_EQ(typedOf(spare), ring);
    EXPECT_EQ(spare->x->data[3], 77);
    EXPECT_EQ(spare->y->data[3], 78);

    TypedPoints withPoint = ring;
    withPoint.push_back({1, 4, 4});
    TypedPoints clippedWithPoint = clipped;
    clippedWithPoint.push_back({1, 4, 4});
    const DoubleGeometryPtr followed = geometryOf(withPoint);
    engine->clip(followed, out);
    EXPECT_EQ(typedOf(out), clippedWithPoint);
    EXPECT_EQ(typedOf(followed), withPoint);

    const DoubleGeometryPtr full = geometryOf(ring);
    full->trim();
    engine->clip(full, out);
    EXPECT_EQ(typedOf(out), clipped);
    EXPECT_EQ(typedOf(full), ring);
    EXPECT_GT(full->x->length, 3);
    EXPECT_EQ(full->kinds->length, full->x->length);
}

TEST(BBClippingEngineTest, DestinationMustDifferFromTheSource) {
    const DoubleGeometryPtr src = geometryOf({{2, 1, 1}, {5, 20, 1}});
    const DoubleGeometryPtr copy(src->clone());
    const DoubleGeometryPtr sharing(new DoubleGeometry(src));
    const BBClippingEnginePtr engine = engineFor(0, 0, 10, 10);
    for (const DoubleGeometryPtr& dst : {src, copy, sharing}) {
        EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { engine->clip(src, dst, true); }),
                  "source and destination must differ");
        EXPECT_EQ(typedOf(src), (TypedPoints{{2, 1, 1}, {5, 20, 1}}));
        EXPECT_EQ(dst->size, 2);
    }
    EXPECT_TRUE(engine->source.isNull());
}

TEST(BBClippingEngineTest, ClipReplacesTheDestinationAndKeepsTheSource) {
    const DoubleGeometryPtr src = geometryOf({{1, 1, 1}});
    const DoubleGeometryPtr dst = geometryOf({{2, 7, 7}, {5, 8, 8}, {5, 9, 9}});
    const BBClippingEnginePtr engine(new BBClippingEngine());
    engine->setClip(BoundingBoxPtr(new BoundingBox(0, 0, 10, 10)));
    engine->clip(src, dst);
    EXPECT_EQ(typedOf(dst), (TypedPoints{{1, 1, 1}}));
    EXPECT_EQ(engine->source.get(), src.get());
    EXPECT_EQ(engine->index, 1);
    const BBClippingEnginePtr copy(engine->clone());
    EXPECT_EQ(copy->source.get(), src.get());
    EXPECT_EQ(copy->xmax, 10);
    EXPECT_EQ(copy->ymax, 10);
}

TEST(BBClippingEngineTest, SetClipTakesOriginAndExtent) {
    const BBClippingEnginePtr engine(new BBClippingEngine());
    EXPECT_EQ(engine->xmin, 0);
    EXPECT_EQ(engine->ymax, 0);
    engine->setClip(-2, 3, 10, 0.5);
    EXPECT_EQ(engine->xmin, -2);
    EXPECT_EQ(engine->xmax, 8);
    EXPECT_EQ(engine->ymin, 3);
    EXPECT_EQ(engine->ymax, 3.5);
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { engine->setClip(BoundingBoxPtr()); }), "<no message>");
}
