#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/GeometryFixtures.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/geo/DoubleGeometry.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using tolv::base::java::lang::Double;
using velmo::test::geo::text;

namespace {

constexpr double kPi = 3.141592653589793;

DoubleGeometryPtr lineFrom(double x, double y) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->startLine(x, y);
    return g;
}

std::vector<std::int32_t> kindsFrom(const DoubleGeometryPtr& g, std::int32_t from) {
    std::vector<std::int32_t> kinds;
    for (std::int32_t i = from; i < g->size; ++i) kinds.push_back(g->kinds->data[i]);
    return kinds;
}

struct Ellipse {
    double cx, cy, rx, ry, angle;
    // The point at parameter t: centre + R(angle) (rx cos t, ry sin t).
    std::pair<double, double> at(double t) const {
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return {cx + ex * std::cos(angle) - ey * std::sin(angle), cy + ex * std::sin(angle) + ey * std::cos(angle)};
    }
    // 1 on the ellipse: the radius of the point in the ellipse's unit frame.
    double unitRadius(double x, double y) const {
        const double dx = x - cx, dy = y - cy;
        const double u = dx * std::cos(angle) + dy * std::sin(angle);
        const double v = -dx * std::sin(angle) + dy * std::cos(angle);
        return std::hypot(u / rx, v / ry);
    }
};

// Every cubic piece behind index from, sampled at t = 0.25, 0.5 and 0.75, lies within 1e-3 of the
// ellipse (relative to its radius; a quarter turn's cubic is off by about 2.7e-4), and so do
// the piece ends.
void expectOnEllipse(const DoubleGeometryPtr& g, std::int32_t from, const Ellipse& e) {
    ASSERT_EQ((g->size - from) % 3, 0);
    double x0 = g->x->data[from - 1], y0 = g->y->data[from - 1];
    for (std::int32_t i = from; i < g->size; i += 3) {
        const double x1 = g->x->data[i], y1 = g->y->data[i];
        const double x2 = g->x->data[i + 1], y2 = g->y->data[i + 1];
        const double x3 = g->x->data[i + 2], y3 = g->y->data[i + 2];
        EXPECT_NEAR(e.unitRadius(x3, y3), 1, 1e-12) << "end of the piece at " << i;
        for (const double t : {0.25, 0.5, 0.75}) {
            const double s = 1 - t;
            const double bx = s * s * s * x0 + 3 * s * s * t * x1 + 3 * s * t * t * x2 + t * t * t * x3;
            const double by = s * s * s * y0 + 3 * s * s * t * y1 + 3 * s * t * t * y2 + t * t * t * y3;
            EXPECT_NEAR(e.unitRadius(bx, by), 1, 1e-3) << "piece at " << i << ", t " << t;
        }
        x0 = x3;
        y0 = y3;
    }
}

}  // namespace

// By hand: the centre is (0, 1), the arc runs from 3 pi / 2 to 2 pi in one piece with
// k = 4/3 tan(pi / 8) = 0.55228.
TEST(ArcTest, QuarterCircleIsOnePiece) {
    const DoubleGeometryPtr g = lineFrom(0, 0);
    g->arcTo(1, 1, 0, true, true, 1, 1);
    ASSERT_EQ(g->size, 4);
    EXPECT_EQ(kindsFrom(g, 1), (std::vector<std::int32_t>{6, 6, 5}));
    EXPECT_NEAR(g->x->data[1], 0.5523, 5e-5);
    EXPECT_NEAR(g->y->data[1], 0, 1e-15);
    EXPECT_NEAR(g->x->data[2], 1, 1e-15);
    EXPECT_NEAR(g->y->data[2], 0.4477, 5e-5);
    EXPECT_EQ(g->x->data[3], 1);
    EXPECT_EQ(g->y->data[3], 1);
    expectOnEllipse(g, 1, {0, 1, 1, 1, 0});

    // The long way round the centre (1, 0): three quarter-turn pieces through (1, -1) and (2, 0).
    const DoubleGeometryPtr l = lineFrom(0, 0);
    l->arcTo(1, 1, 0, true, false, 1, 1);
    ASSERT_EQ(l->size, 10);
    EXPECT_NEAR(l->x->data[3], 1, 1e-15);
    EXPECT_NEAR(l->y->data[3], -1, 1e-15);
    EXPECT_NEAR(l->x->data[6], 2, 1e-15);
    EXPECT_NEAR(l->y->data[6], 0, 1e-15);
    expectOnEllipse(l, 1, {1, 0, 1, 1, 0});
}

TEST(ArcTest, HalfCircleTakesTwoPieces) {
    const DoubleGeometryPtr g = lineFrom(0, 0);
    g->arcTo(1, 1, 0, true, true, 2, 0);
    EXPECT_EQ(kindsFrom(g, 1), (std::vector<std::int32_t>{6, 6, 5, 6, 6, 5}));
    EXPECT_EQ(g->x->data[6], 2);
    EXPECT_EQ(g->y->data[6], 0);
    // Counter-clockwise from angle pi: through the bottom of the circle around (1, 0).
    EXPECT_NEAR(g->x->data[3], 1, 1e-15);
    EXPECT_NEAR(g->y->data[3], -1, 1e-15);
    expectOnEllipse(g, 1, {1, 0, 1, 1, 0});
}

// End points on a known ellipse; the four flag pairs choose its centre or the mirrored one and
// the sweep direction.
TEST(ArcTest, PiecesLieOnTurnedEllipses) {
    const Ellipse ellipses[] = {{3, 4, 2, 1, kPi / 6}, {-1, 2, 1, 1, 0}, {0, 0, 5, 0.5, -1.2}};
    for (const Ellipse& e : ellipses) {
        for (const auto& [ta, tb] : {std::pair{0.3, 2.0}, {2.5, 0.1}, {-1.0, 1.5}}) {
            SCOPED_TRACE(testing::Message() << e.rx << " " << e.ry << " from " << ta << " to " << tb);
            const auto [x0, y0] = e.at(ta);
            const auto [x1, y1] = e.at(tb);
            // Counter-clockwise from ta to tb is the short arc when tb - ta lies in (0, pi).
            const double ccw = std::fmod(tb - ta + 4 * kPi, 2 * kPi);
            const bool ccwShort = ccw < kPi;
            for (const bool sweep : {true, false}) {
                const DoubleGeometryPtr g = lineFrom(x0, y0);
                // The pair (sweep, short) that runs around e's own centre.
                const bool shortArc = sweep ? ccwShort : !ccwShort;
                g->arcTo(e.rx, e.ry, e.angle, sweep, shortArc, x1, y1);
                expectOnEllipse(g, 1, e);
                const double sweepAngle = sweep ? ccw : 2 * kPi - ccw;
                EXPECT_EQ((g->size - 1) / 3, static_cast<std::int32_t>(sweepAngle / (kPi * 0.5001)) + 1);
                EXPECT_EQ(g->x->data[g->size - 1], x1);
                EXPECT_EQ(g->y->data[g->size - 1], y1);
            }
        }
    }
}

// The chord (0, 0) - (4, 0) is longer than the diameter: the centre falls on its midpoint and
// the arc is half a turn whichever arc is asked for.
TEST(ArcTest, RadiiTooSmallForTheChord) {
    const DoubleGeometryPtr shortWay = lineFrom(0, 0);
    shortWay->arcTo(1, 1, 0, true, true, 4, 0);
    const DoubleGeometryPtr longWay = lineFrom(0, 0);
    longWay->arcTo(1, 1, 0, true, false, 4, 0);
    ASSERT_EQ(shortWay->size, 7);
    EXPECT_EQ(text(shortWay), text(longWay));
    // The middle end point lies on the given radius around (2, 0).
    EXPECT_NEAR(shortWay->x->data[3], 2, 1e-15);
    EXPECT_NEAR(shortWay->y->data[3], -1, 1e-15);
    EXPECT_EQ(shortWay->x->data[6], 4);
    // The first piece starts from the unnormalised (-2, 0): its control point is 2k below (0, 0).
    EXPECT_NEAR(shortWay->y->data[1], -2 * 4.0 / 3 * std::tan(kPi / 8), 1e-15);
}

TEST(ArcTest, DegenerateArcs) {
    // No current point: nothing.
    const DoubleGeometryPtr empty(new DoubleGeometry());
    empty->arcTo(1, 1, 0, true, true, 1, 1);
    EXPECT_EQ(empty->size, 0);
    // End point on the current point: nothing.
    const DoubleGeometryPtr same = lineFrom(3, 3);
    same->arcTo(1, 1, 0, true, true, 3, 3);
    EXPECT_EQ(same->size, 1);
    // Radius 0 or not finite: a straight line.
    for (const auto& [rx, ry] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {Double::NaN, 1.0}, {1.0, Double::POSITIVE_INFINITY},
                                {Double::NEGATIVE_INFINITY, 2.0}}) {
        const DoubleGeometryPtr g = lineFrom(0, 0);
        g->arcTo(rx, ry, 0.5, true, false, 5, 6);
        EXPECT_EQ(text(g), "l 0 0 5 6 ") << rx << " " << ry;
    }
    // Negative radii count by their absolute values.
    const DoubleGeometryPtr positive = lineFrom(0, 0);
    positive->arcTo(2, 1, 0.4, false, true, 1, 2);
    const DoubleGeometryPtr negative = lineFrom(0, 0);
    negative->arcTo(-2, -1, 0.4, false, true, 1, 2);
    ASSERT_GT(positive->size, 1);
    for (std::int32_t i = 0; i < positive->size; ++i) {
        EXPECT_EQ(negative->x->data[i], positive->x->data[i]);
        EXPECT_EQ(negative->y->data[i], positive->y->data[i]);
    }
    // Non-finite end points give pieces of NaN, no failure.
    const DoubleGeometryPtr far = lineFrom(0, 0);
    far->arcTo(1, 1, 0, true, true, Double::POSITIVE_INFINITY, 0);
    EXPECT_EQ(far->size % 3, 1);
}

// Radii so large against the chord (or so small) that the unit-circle construction underflows or
// overflows draw the straight line to the end point, as a zero radius does. At r = 1e10 the half
// chord in unit-circle space is still 7.07e-10 (d2 = 5e-19, above the epsilon of 1e-20): the arc
// is one piece that hugs the chord and ends exactly at (10, 10); from r = 1e11 on (d2 = 5e-21)
// nothing of an arc is left. Both geometries expand arcs alike.
TEST(ArcTest, HugeAndTinyRadiiDrawTheLine) {
    const DoubleGeometryPtr nearlyStraight = lineFrom(0, 0);
    nearlyStraight->arcTo(1e10, 1e10, 0, true, true, 10, 10);
    ASSERT_EQ(nearlyStraight->size, 4);
    EXPECT_EQ(nearlyStraight->x->data[3], 10);
    EXPECT_EQ(nearlyStraight->y->data[3], 10);
    for (std::int32_t i = 1; i < 3; ++i) {
        // The control points lie on the chord within 1e-6 (the sagitta of 14 units on r 1e10).
        EXPECT_NEAR(nearlyStraight->x->data[i] - nearlyStraight->y->data[i], 0, 1e-6);
    }
    for (const double r : {1e11, 1e150, 1e200, 1e300, 1e308, 1e-310, 4.9e-324}) {
        for (const bool sweep : {true, false}) {
            const DoubleGeometryPtr g = lineFrom(0, 0);
            g->arcTo(r, r, 0.3, sweep, false, 10, 10);
            EXPECT_EQ(text(g), "l 0 0 10 10 ") << r;
        }
    }
}
