#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/BoundedChild.h"
#include "support/GeometryFixtures.h"
#include "support/GeometrySamples.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/alg/PolylineShifter.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::DoublePointBuffer;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using com::kest::map::tarnel::geo::alg::PolylineShifter;
using com::kest::map::tarnel::geo::alg::PolylineShifterPtr;
using velmo::test::geo::bufferOf;
using velmo::test::geo::geometryOf;
using velmo::test::geo::Points;
using velmo::test::geo::pointsOf;
using velmo::test::geo::Typed;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;

namespace {

constexpr double kPi = 3.14159265358979323846;

Points shifted(const PolylineShifterPtr& shifter, const Points& line) {
    const DoublePointBufferPtr src = bufferOf(line);
    const DoublePointBufferPtr dst(new DoublePointBuffer());
    shifter->shift(src, 0, src->size, dst);
    return pointsOf(dst);
}

PolylineShifterPtr shifterOf(double d, std::int32_t mode) {
    const PolylineShifterPtr s(new PolylineShifter(d));
    s->joinMode = mode;
    return s;
}

struct ExampleCase {
    const char* name;
    Points line;
    double distance;
    std::int32_t mode;
    Points expected;
};

// Hand-computed: each segment's normal is (-dy, dx) / length, an outer corner adds P + d * n of
// both segments, an inner one the crossing of the two moved lines when it lies within the next
// segment.
TEST(PolylineShifterTest, ExamplesAreExact) {
    const std::vector<ExampleCase> cases = {
        {"one segment", {{0, 0}, {10, 0}}, 2, 0, {{0, 2}, {10, 2}}},
        {"inner side of a left turn", {{0, 0}, {10, 0}, {10, 10}}, 2, 0, {{0, 2}, {8, 2}, {8, 10}}},
        {"outer side of a left turn", {{0, 0}, {10, 0}, {10, 10}}, -2, 0, {{0, -2}, {10, -2}, {12, 0}, {12, 10}}},
        {"outer side of a right turn", {{0, 0}, {10, 0}, {10, -10}}, 2, 0, {{0, 2}, {10, 2}, {12, 0}, {12, -10}}},
        {"straight vertex", {{0, 0}, {5, 0}, {10, 0}}, 3, 0, {{0, 3}, {10, 3}}},
        {"straight vertex, negative", {{0, 0}, {5, 0}, {10, 0}}, -1.5, 0, {{0, -1.5}, {10, -1.5}}},
        {"exact reversal", {{0, 0}, {10, 0}, {0, 0}}, 2, 0, {{0, 2}, {0, -2}}},
        {"crossing beyond a short next segment", {{0, 0}, {10, 0}, {10, 1}}, 2, 0, {{0, 2}, {8, 1}}},
        {"crossing behind the previous segment", {{0, 0}, {1, 0}, {1, 10}}, 2, 0, {{0, 2}, {-1, 2}, {-1, 10}}},
        {"outer corner in another mode", {{0, 0}, {10, 0}, {10, 10}}, -2, 7, {{0, -2}, {12, 10}}},
        {"inner corner in the arc mode", {{0, 0}, {10, 0}, {10, 10}}, 2, 1, {{0, 2}, {8, 2}, {8, 10}}},
        {"consecutive equal points", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}}, 2, 0, {{0, 2}, {8, 2}, {8, 10}}},
        {"one distinct point", {{3, 3}, {3, 3}, {3, 3}}, 2, 0, {}},
        {"one point", {{3, 3}}, 2, 0, {}},
    };
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Within a second, in a child, so that an endless loop fails instead of hanging.
        ASSERT_EQ(velmo::test::runToEnd([&] { shifted(shifterOf(c.distance, c.mode), c.line); }), "passed");
        EXPECT_EQ(shifted(shifterOf(c.distance, c.mode), c.line), c.expected);
    }
}

// The arc of the outer corner of (0,0), (10,0), (10,10) at -2 (counter-clockwise from below the
// corner) and of the right turn (0,0), (10,0), (10,-10) at 2 (clockwise from above it): points of
// the circle of radius 2 around (10, 0) every 18 degrees. The step that reaches the next normal
// exactly lands within rounding (6e-17) of it, so it may or may not count.
TEST(PolylineShifterTest, ArcStepsEighteenDegreesAroundTheCorner) {
    struct ArcCase {
        Points line;
        double distance;
        double startDegrees;  // of (10, -2) or (10, 2) seen from the corner
        double stepDegrees;
        Points end;
    };
    const ArcCase cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}}, -2, -90, 18, {{12, 0}, {12, 10}}},
        {{{0, 0}, {10, 0}, {10, -10}}, 2, 90, -18, {{12, 0}, {12, -10}}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.distance);
        const Points out = shifted(shifterOf(c.distance, 1), c.line);
        ASSERT_GE(out.size(), 8u);
        ASSERT_LE(out.size(), 9u);
        EXPECT_EQ(out[0], (std::pair<double, double>(0, c.distance)));
        EXPECT_EQ(out[1], (std::pair<double, double>(10, c.distance)));
        EXPECT_EQ(Points(out.end() - 2, out.end()), c.end);
        for (std::size_t k = 2; k + 2 < out.size(); ++k) {
            SCOPED_TRACE(k);
            const double dx = out[k].first - 10.0;
            const double dy = out[k].second;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 2.0, 1e-9);
            const double degrees = (c.startDegrees + c.stepDegrees * static_cast<double>(k - 1)) * kPi / 180.0;
            EXPECT_NEAR(dx, 2.0 * std::cos(degrees), 1e-9);
            EXPECT_NEAR(dy, 2.0 * std::sin(degrees), 1e-9);
        }
    }
}

// Without an arc step set, the arc mode uses 20 steps a turn, as does a step count below 1; a
// rotation of one full turn (one step, nearly the identity) ends after that one step.
TEST(PolylineShifterTest, ArcModeAlwaysEnds) {
    const Points turn = {{0, 0}, {10, 0}, {10, 10}};
    const Points twenty = shifted(shifterOf(-2, 1), turn);
    ASSERT_EQ(twenty.size() >= 8u && twenty.size() <= 9u, true);

    const auto check = [&](const char* name, const std::function<void(PolylineShifter&)>& prepare,
                           const std::function<void(const Points&)>& expect) {
        SCOPED_TRACE(name);
        const PolylineShifterPtr s(new PolylineShifter());
        prepare(*s);
        s->joinMode = 1;
        ASSERT_EQ(velmo::test::runToEnd([&] { shifted(s, turn); }), "passed");
        expect(shifted(s, turn));
    };
    check("rotation never set", [](PolylineShifter& s) { s.distance = -2; },
          [&](const Points& out) { EXPECT_EQ(out, twenty); });
    check("zero steps", [](PolylineShifter& s) {
        s.setDistance(-2);
        s.setArcSteps(0);
    }, [&](const Points& out) { EXPECT_EQ(out, twenty); });
    check("negative steps", [](PolylineShifter& s) {
        s.setDistance(-2);
        s.setArcSteps(-5);
    }, [&](const Points& out) { EXPECT_EQ(out, twenty); });
    check("one step a turn", [](PolylineShifter& s) {
        s.setDistance(-2);
        s.setArcSteps(1);
    }, [&](const Points& out) {
        // (10, -2), at most the one step (back at about (10, -2)), then (12, 0), (12, 10).
        ASSERT_GE(out.size(), 4u);
        ASSERT_LE(out.size(), 5u);
        EXPECT_EQ(out[1], (std::pair<double, double>(10, -2)));
        EXPECT_EQ(Points(out.end() - 2, out.end()), (Points{{12, 0}, {12, 10}}));
    });
    check("not a number", [](PolylineShifter& s) { s.setDistance(std::nan("")); },
          [&](const Points& out) { EXPECT_EQ(out.size(), 2u); });
}

// A copy shares the buffers and shifts alike.
TEST(PolylineShifterTest, CopyKeepsEveryField) {
    const PolylineShifterPtr s = shifterOf(-2, 1);
    const DoublePointBufferPtr src = bufferOf({{0, 0}, {10, 0}, {10, 10}});
    const DoublePointBufferPtr dst(new DoublePointBuffer());
    s->shift(src, 0, 3, dst);
    const PolylineShifterPtr copy(s->clone());
    EXPECT_EQ(copy->source.get(), src.get());
    EXPECT_EQ(copy->target.get(), dst.get());
    EXPECT_EQ(copy->distance, -2);
    EXPECT_EQ(copy->joinMode, 1);
    const Points line = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(shifted(copy, line), shifted(s, line));
}

// Parts of a typed geometry: each new part starts with the kind of the geometry's first point.
TEST(PolylineShifterTest, ShiftGeometryReplacesThePartsInPlace) {
    struct GeometryCase {
        const char* name;
        double distance;
        TypedPoints source;
        TypedPoints expected;
    };
    const std::vector<GeometryCase> cases = {
        {"two lines, a point and an area between",
         2,
         {{2, 0, 0}, {5, 10, 0}, {1, 3, 3}, {2, 0, 5}, {5, 10, 5}, {5, 10, 15}, {3, 0, 20}, {5, 10, 20}},
         {{2, 0, 2}, {5, 10, 2}, {2, 0, 7}, {5, 8, 7}, {5, 8, 15}, {2, 0, 22}, {5, 10, 22}}},
        {"areas and a ring keep the first kind",
         -1,
         {{3, 0, 0}, {5, 4, 0}, {4, 0, 2}, {5, 4, 2}, {2, 0, 4}, {5, 4, 4}},
         {{3, 0, -1}, {5, 4, -1}, {3, 0, 1}, {5, 4, 1}, {3, 0, 3}, {5, 4, 3}}},
        {"a part of one distinct point is dropped",
         1,
         {{2, 1, 1}, {5, 1, 1}, {2, 0, 0}, {5, 0, 6}},
         {{2, -1, 0}, {5, -1, 6}}},
        {"first point of kind 1", 2, {{1, 0, 0}, {2, 0, 0}, {5, 10, 0}}, {}},
        {"only single points", 2, {{2, 0, 0}, {1, 10, 0}}, {}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DoubleGeometryPtr g = geometryOf(c.source);
        PolylineShifter(c.distance).shiftGeometry(g);
        EXPECT_EQ(typedOf(g), c.expected);
    }
}

TEST(PolylineShifterTest, ShiftGeometryAtDistanceZeroChangesNothing) {
    const TypedPoints source = {{2, 0, 0}, {5, 10, 0}, {1, 3, 3}, {3, 0, 5}, {5, 10, 5}, {5, 10, 15}};
    const DoubleGeometryPtr g = geometryOf(source);
    PolylineShifter().shiftGeometry(g);
    EXPECT_EQ(typedOf(g), source);
    const DoubleGeometryPtr empty(new DoubleGeometry());
    PolylineShifter(2).shiftGeometry(empty);
    EXPECT_EQ(empty->size, 0);
}

// The source points are read from the arrays held when the shift began: a geometry with no spare
// room, whose arrays are replaced by the first appended points, gives the result of one grown
// beforehand.
TEST(PolylineShifterTest, ShiftGeometryReadsTheSourceWhileItsArraysGrow) {
    velmo::test::geo::SampleRandom random(51);
    const velmo::test::geo::SampleBox box{0, 0, 100, 100};
    const DoubleGeometryPtr tight(new DoubleGeometry());
    for (std::int32_t part = 0; part < 5; ++part) {
        velmo::test::geo::appendPart(tight, DoubleGeometry::KIND_LINE, velmo::test::geo::polyline(random, box, 30));
    }
    const DoubleGeometryPtr roomy(new DoubleGeometry());
    roomy->set(tight);
    roomy->ensureCapacity(10000);
    tight->trim();
    const auto* before = tight->x.get();
    const PolylineShifterPtr s = shifterOf(3, 1);
    s->shiftGeometry(tight);
    s->shiftGeometry(roomy);
    EXPECT_NE(tight->x.get(), before);
    EXPECT_GT(tight->size, 100);
    EXPECT_EQ(typedOf(tight), typedOf(roomy));
}

// Signed distance of (px, py) from the line through a and b, positive on the side of the normal.
double sideDistance(const std::pair<double, double>& a, const std::pair<double, double>& b, double px, double py) {
    const double dx = b.first - a.first;
    const double dy = b.second - a.second;
    return ((px - a.first) * -dy + (py - a.second) * dx) / std::sqrt(dx * dx + dy * dy);
}

// No repeated points, no turn sharper than about 160 degrees and none flatter than about half a
// degree, so that every crossing is well conditioned.
bool wellConditioned(const Points& line) {
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        const double ax = line[i].first - line[i - 1].first;
        const double ay = line[i].second - line[i - 1].second;
        const double bx = line[i + 1].first - line[i].first;
        const double by = line[i + 1].second - line[i].second;
        const double cosine = (ax * bx + ay * by) / std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
        const double sine = (ax * by - ay * bx) / std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
        if (cosine < -0.94 || std::fabs(sine) < 0.01) return false;
    }
    return true;
}

// In mode 0 every point lies at the signed distance d from the line of a source segment, the
// segments taken in order: the first and the last on the end segments, each corner's points on
// the segments beside it.
TEST(PolylineShifterTest, SeededLinesKeepTheirDistanceFromTheSourceSegments) {
    velmo::test::geo::SampleRandom random(2051);
    const velmo::test::geo::SampleBox box{0, 0, 100, 100};
    std::int32_t checked = 0;
    while (checked < 120) {
        const Points line = velmo::test::geo::polyline(random, box, random.between(2, 25));
        if (!wellConditioned(line)) continue;
        const double d = random.uniform(-8, 8);
        const Points out = shifted(shifterOf(d, 0), line);
        SCOPED_TRACE(checked);
        ASSERT_GE(out.size(), 2u);
        std::size_t segment = 0;
        for (std::size_t k = 0; k < out.size(); ++k) {
            while (segment + 1 < line.size() &&
                   std::fabs(sideDistance(line[segment], line[segment + 1], out[k].first, out[k].second) - d) > 1e-9) {
                ++segment;
            }
            ASSERT_LT(segment + 1, line.size()) << "point " << k << " lies on no later segment's offset line";
        }
        EXPECT_NEAR(sideDistance(line[0], line[1], out[0].first, out[0].second), d, 1e-9);
        EXPECT_EQ(segment + 2, line.size());
        ++checked;
    }
}

}  // namespace
