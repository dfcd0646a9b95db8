#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/BoundedChild.h"
#include "support/GeometryFixtures.h"
#include "support/GeometrySamples.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/alg/PolylineSplitter.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::alg::PolylineSplitter;
using velmo::test::geo::geometryOf;
using velmo::test::geo::Points;
using velmo::test::geo::Typed;
using velmo::test::geo::TypedPoints;
using velmo::test::geo::typedOf;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Pattern {
    double firstLength = 0.0;
    bool firstOn = false;
    std::vector<double> lengths;
    std::vector<bool> on;
    bool keepVertices = false;
};

lang::DoubleArrayPtr doublesOf(const std::vector<double>& values) {
    const lang::DoubleArrayPtr a(new lang::DoubleArray(static_cast<std::int32_t>(values.size())));
    for (std::size_t i = 0; i < values.size(); ++i) a->data[i] = values[i];
    return a;
}

lang::BooleanArrayPtr flagsOf(const std::vector<bool>& values) {
    const lang::BooleanArrayPtr a(new lang::BooleanArray(static_cast<std::int32_t>(values.size())));
    for (std::size_t i = 0; i < values.size(); ++i) a->data[i] = values[i];
    return a;
}

DoubleGeometryPtr lineOf(const Points& points) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    velmo::test::geo::appendPart(g, DoubleGeometry::KIND_LINE, points);
    return g;
}

TypedPoints split(const DoubleGeometryPtr& source, std::int32_t start, std::int32_t end, const Pattern& p) {
    const DoubleGeometryPtr target(new DoubleGeometry());
    PolylineSplitter::split(source, start, end, target, p.firstLength, p.firstOn, doublesOf(p.lengths), flagsOf(p.on),
                            p.keepVertices);
    return typedOf(target);
}

TypedPoints split(const Points& line, const Pattern& p) {
    return split(lineOf(line), 0, static_cast<std::int32_t>(line.size()), p);
}

// Cut points come from (1 - t) * c + t * p, so they are compared within rounding.
void expectPoints(const TypedPoints& actual, const TypedPoints& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12);
    }
}

struct SplitCase {
    const char* name;
    Points line;
    Pattern pattern;
    TypedPoints expected;
};

void expectCases(const std::vector<SplitCase>& cases) {
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoints(split(c.line, c.pattern), c.expected);
    }
}

// Hand-walked along the lines: a piece ends where its length is used up, the next one starts
// there.
TEST(PolylineSplitterTest, PiecesOfTheExamples) {
    const Points ten = {{0, 0}, {10, 0}};
    const Points corner = {{0, 0}, {4, 0}, {4, 6}};
    expectCases({
        {"an off piece ending at the last point leaves an empty on piece",
         ten,
         {0, false, {2, 3}, {true, false}, false},
         {{2, 0, 0}, {5, 2, 0}, {2, 5, 0}, {5, 7, 0}, {2, 10, 0}, {5, 10, 0}}},
        {"a first piece of 1 off", ten, {1, false, {2, 3}, {true, false}, false},
         {{2, 1, 0}, {5, 3, 0}, {2, 6, 0}, {5, 8, 0}}},
        {"a first piece of 1 on", ten, {1, true, {2, 3}, {false, true}, false},
         {{2, 0, 0}, {5, 1, 0}, {2, 3, 0}, {5, 6, 0}, {2, 8, 0}, {5, 10, 0}}},
        {"a first length of 0 is not used", ten, {0, true, {2, 3}, {false, true}, false},
         {{2, 2, 0}, {5, 5, 0}, {2, 7, 0}, {5, 10, 0}}},
        {"a piece still open at the end", ten, {0, false, {3, 1}, {true, false}, false},
         {{2, 0, 0}, {5, 3, 0}, {2, 4, 0}, {5, 7, 0}, {2, 8, 0}, {5, 10, 0}}},
        {"a vertex inside a piece is passed over", corner, {0, false, {6, 2}, {true, false}, false},
         {{2, 0, 0}, {5, 4, 2}, {2, 4, 4}, {5, 4, 6}}},
        {"a vertex inside a piece is kept", corner, {0, false, {6, 2}, {true, false}, true},
         {{2, 0, 0}, {5, 4, 0}, {5, 4, 2}, {2, 4, 4}, {5, 4, 6}}},
        {"a vertex inside an off piece is never written", corner, {0, false, {2, 6}, {true, false}, true},
         {{2, 0, 0}, {5, 2, 0}, {2, 4, 4}, {5, 4, 6}}},
    });
}

// The target is emptied; only parts starting with kind 2 are split, each with the pattern afresh.
TEST(PolylineSplitterTest, SplitGeometrySplitsEveryLineAfresh) {
    const DoubleGeometryPtr source = geometryOf({{1, 5, 5},
                                                 {2, 0, 0},
                                                 {5, 10, 0},
                                                 {3, 0, 0},
                                                 {5, 10, 0},
                                                 {5, 10, 10},
                                                 {2, 0, 20},
                                                 {5, 0, 24},
                                                 {5, 0, 30},
                                                 {1, 7, 7}});
    const DoubleGeometryPtr target = geometryOf({{2, 99, 99}, {5, 98, 98}});
    PolylineSplitter::splitGeometry(source, target, 0, false, doublesOf({2, 3}), flagsOf({true, false}), false);
    expectPoints(typedOf(target), {{2, 0, 0},
                                   {5, 2, 0},
                                   {2, 5, 0},
                                   {5, 7, 0},
                                   {2, 10, 0},
                                   {5, 10, 0},
                                   {2, 0, 20},
                                   {5, 0, 22},
                                   {2, 0, 25},
                                   {5, 0, 27},
                                   {2, 0, 30},
                                   {5, 0, 30}});

    PolylineSplitter::splitGeometry(geometryOf({{1, 5, 5}, {3, 0, 0}, {5, 1, 1}}), target, 0, false, doublesOf({2, 3}),
                                    flagsOf({true, false}), false);
    EXPECT_EQ(target->size, 0);
}

// Patterns that cannot advance, equal points, mismatched arrays and ranges beyond the points:
// each call ends (checked in a bounded child first) with the result the rules give.
TEST(PolylineSplitterTest, DegenerateInputEnds) {
    const Points ten = {{0, 0}, {10, 0}};
    const Points bend = {{0, 0}, {3, 0}, {3, 4}};
    const TypedPoints solidBend = {{2, 0, 0}, {5, 3, 0}, {5, 3, 4}};
    const TypedPoints example = {{2, 0, 0}, {5, 2, 0}, {2, 5, 0}, {5, 7, 0}, {2, 10, 0}, {5, 10, 0}};
    const std::vector<SplitCase> cases = {
        {"negative lengths count as 0", {{0, 0}, {5, 0}}, {0, false, {-1, 2}, {true, false}, false},
         {{2, 0, 0}, {5, 0, 0}, {2, 2, 0}, {5, 2, 0}, {2, 4, 0}, {5, 4, 0}}},
        {"NaN lengths count as 0", {{0, 0}, {5, 0}}, {kNaN, false, {kNaN, 2}, {true, false}, false},
         {{2, 0, 0}, {5, 0, 0}, {2, 2, 0}, {5, 2, 0}, {2, 4, 0}, {5, 4, 0}}},
        {"an empty pattern draws the line solid", bend, {1, false, {}, {}, false}, solidBend},
        {"lengths of 0 draw the line solid", bend, {1, false, {0, 0}, {false, false}, true}, solidBend},
        {"lengths below 0 or NaN draw the line solid", bend, {0, false, {-3, kNaN}, {true, true}, false}, solidBend},
        {"a positive length without its flag draws the line solid", bend, {0, false, {0, 4}, {true}, false},
         solidBend},
        {"more lengths than flags", ten, {0, false, {2, 3, 100}, {true, false}, false}, example},
        {"more flags than lengths", ten, {0, false, {2, 3}, {true, false, true}, false}, example},
        {"equal points are passed, never cut", {{0, 0}, {0, 0}, {4, 0}}, {0, false, {2, 1}, {true, false}, false},
         {{2, 0, 0}, {5, 2, 0}, {2, 3, 0}, {5, 4, 0}}},
        {"a piece of length 0 at equal points", {{0, 0}, {0, 0}, {2, 0}}, {0, false, {0, 1}, {true, false}, false},
         {{2, 0, 0}, {5, 0, 0}, {2, 1, 0}, {5, 1, 0}, {2, 2, 0}, {5, 2, 0}}},
        {"a cut at equal points", {{0, 0}, {2, 0}, {2, 0}, {5, 0}}, {0, false, {2, 1}, {true, false}, false},
         {{2, 0, 0}, {5, 2, 0}, {2, 3, 0}, {5, 5, 0}}},
        {"a segment too long to measure is passed", {{0, 0}, {1e200, 0}}, {0, false, {1, 1}, {true, false}, false},
         {{2, 0, 0}, {5, 1e200, 0}}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(velmo::test::runToEnd([&] { split(c.line, c.pattern); }), "passed");
        expectPoints(split(c.line, c.pattern), c.expected);
    }
}

// Lengths below the resolution of the coordinates leave the cut point where it was or let it round
// about by a unit in the last place; after a whole cycle of cuts that come no closer to the next
// point the piece ends there, so the walk goes on.
TEST(PolylineSplitterTest, LengthsBelowTheCoordinateResolutionEnd) {
    const Points far = {{3.5e6, 5.2e6}, {3.5e6 + 10, 5.2e6 + 10}};
    const Pattern tiny{0, false, {1e-12, 1e-12}, {true, false}, false};
    EXPECT_EQ(velmo::test::runToEnd([&] { split(far, tiny); }), "passed");
    const TypedPoints out = split(far, tiny);
    ASSERT_FALSE(out.empty());
    EXPECT_LE(out.size(), 40u);
    for (const Typed& p : out) {
        EXPECT_NEAR(p.x - 3.5e6, p.y - 5.2e6, 1e-6);
        EXPECT_GE(p.x, 3.5e6 - 1e-6);
        EXPECT_LE(p.x, 3.5e6 + 10);
    }
}

// Ranges are cut to the points present; fewer than two points do nothing.
TEST(PolylineSplitterTest, RangesAreCutToThePoints) {
    const DoubleGeometryPtr line = lineOf({{0, 0}, {10, 0}, {10, 10}});
    const Pattern p{0, false, {2, 3}, {true, false}, false};
    expectPoints(split(line, -5, 2, p), {{2, 0, 0}, {5, 2, 0}, {2, 5, 0}, {5, 7, 0}, {2, 10, 0}, {5, 10, 0}});
    expectPoints(split(line, 1, 1000, p), {{2, 10, 0}, {5, 10, 2}, {2, 10, 5}, {5, 10, 7}, {2, 10, 10}, {5, 10, 10}});
    EXPECT_TRUE(split(line, 2, 1000, p).empty());
    EXPECT_TRUE(split(line, 5, 1, p).empty());
    // A size beyond what an array holds.
    line->x = lang::DoubleArrayPtr(new lang::DoubleArray(2));
    EXPECT_TRUE(split(line, 1, 3, p).empty());
}

// On a straight line of length L with the pattern (a on, b off) the on pieces add up to
// floor(L / (a + b)) * a + min(L mod (a + b), a), however many vertices lie along it.
TEST(PolylineSplitterTest, OnLengthOfStraightSeededLines) {
    velmo::test::geo::SampleRandom random(9221);
    for (std::int32_t n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        const double length = random.uniform(1, 200);
        const double a = random.uniform(0.5, 10);
        const double b = random.uniform(0.5, 10);
        const double angle = random.uniform(0, 6.283185307179586);
        const double ox = random.uniform(-100, 100);
        const double oy = random.uniform(-100, 100);
        std::vector<double> at = {0.0, length};
        for (std::int32_t k = random.between(0, 12); k > 0; --k) at.push_back(random.uniform(0, length));
        std::sort(at.begin(), at.end());
        Points line;
        for (double s : at) line.emplace_back(ox + s * std::cos(angle), oy + s * std::sin(angle));
        const bool keep = random.between(0, 1) == 1;
        const TypedPoints out = split(line, {0, false, {a, b}, {true, false}, keep});
        double on = 0.0;
        for (std::size_t i = 1; i < out.size(); ++i) {
            if (out[i].kind == 5) on += std::hypot(out[i].x - out[i - 1].x, out[i].y - out[i - 1].y);
        }
        const double cycles = std::floor(length / (a + b));
        const double rest = length - cycles * (a + b);
        EXPECT_NEAR(on, cycles * a + std::min(rest, a), 1e-9);
        EXPECT_EQ(out.front().kind, 2);
    }
}

}  // namespace
