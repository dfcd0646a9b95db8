// Measuring an element's points: headings, turns, length and the approach point, on hand-made
// traces near the equator; and reading speed limits.
#include "engine/guidance/ElementMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/routing/EdgeTrace.h"
#include "support/RoadMapBuilder.h"

namespace com::kest::quor::guidance {
namespace {

using access::Position;
namespace ts = velmo::testsupport;

constexpr std::uint32_t kOrigin = 0x80000000u;  // the equator

// Metres east and north of the origin.
Position at(double east, double north) {
    return {static_cast<std::uint32_t>(std::lround(kOrigin + east * ts::kRoadUnitsXPerMetreAtEquator)),
            static_cast<std::uint32_t>(std::lround(kOrigin + north * ts::kRoadUnitsYPerMetre))};
}

// Headings 0 and 360 are both south.
::testing::AssertionResult sameAngle(double actual, double expected, double tolerance) {
    double d = std::fmod(std::fabs(actual - expected), 360.0);
    d = std::min(d, 360.0 - d);
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected;
}

TEST(ElementMeasure, TableOfTraces) {
    const Position none = Position::invalid;
    struct Case {
        const char* what;
        std::vector<Position> points;
        Position approach;
        Position other;
        // Worked by hand: headings in the turn-angle form (180 north, 90 east, 270 west).
        double startHeading, endHeading, lastHeading, entryTurn, otherTurn, minTurn, maxTurn, length;
        std::int32_t pointCount;
        Position approachPoint, secondLastPoint;
    };
    const std::vector<Case> cases = {
        {"north, arriving from the south, the other point east", {at(0, 0), at(0, 20), at(0, 40)}, at(0, -20),
         at(20, 0), 180, 180, 180, 180, 90, 180, 180, 40, 3, at(0, 20), at(0, 20)},
        {"east", {at(0, 0), at(20, 0), at(40, 0)}, at(0, -20), none, 90, 90, 90, 90, 180, 180, 180, 40, 3, at(20, 0),
         at(20, 0)},
        {"south", {at(0, 0), at(0, -20), at(0, -40)}, none, none, 0, 0, 0, 180, 180, 180, 180, 40, 3, at(0, -20),
         at(0, -20)},
        {"west, arriving heading north", {at(0, 0), at(-20, 0), at(-40, 0)}, at(0, -20), none, 270, 270, 270, 270, 180,
         180, 180, 40, 3, at(-20, 0), at(-20, 0)},
        // An approach point on the first point itself (after a connection of no length): no turn.
        {"approach on the first point", {at(0, 0), at(20, 0)}, at(0, 0), none, 90, 90, 90, 180, 180, -1, -1, 20, 2,
         at(0, 0), at(0, 0)},
        {"two points", {at(0, 0), at(0, 5)}, at(0, -20), none, 180, 180, 180, 180, 180, -1, -1, 5, 2, at(0, 0),
         at(0, 0)},
        // 6 m long: the start heading looks beyond the end, the approach point lies 4 m behind the
        // start.
        {"shorter than 10 m", {at(0, 0), at(0, 3), at(0, 6)}, none, none, 180, 180, 180, 180, 180, 180, 180, 6, 3,
         at(0, -4), at(0, 3)},
        // The last segment is 5 m: the approach point is 25 m up the first one, and the end heading
        // runs from (0, 25) to (5, 30), north-east.
        {"last segment of 5 m", {at(0, 0), at(0, 30), at(5, 30)}, none, none, 180, 135, 90, 180, 180, 90, 90, 35, 3,
         at(0, 25), at(0, 30)},
        // Left into the west (270), then right into the north (90).
        {"interior turns", {at(0, 0), at(0, 20), at(-20, 20), at(-20, 40)}, none, none, 180, 180, 180, 180, 180, 90,
         270, 60, 4, at(-20, 20), at(-20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        routing::EdgeTrace trace;
        for (const Position& p : c.points) trace.addPoint(p);
        routing::ElementRef ref(trace);
        ElementMeasure m;
        ASSERT_TRUE(measureElement(ref, c.approach, c.other, m));
        EXPECT_TRUE(sameAngle(m.startHeading, c.startHeading, 0.1));
        EXPECT_TRUE(sameAngle(m.endHeading, c.endHeading, 0.1));
        EXPECT_TRUE(sameAngle(m.lastHeading, c.lastHeading, 0.1));
        EXPECT_TRUE(sameAngle(m.entryTurn, c.entryTurn, 0.1));
        EXPECT_TRUE(sameAngle(m.otherTurn, c.otherTurn, 0.1));
        EXPECT_NEAR(m.minTurn, c.minTurn, 0.05);
        EXPECT_NEAR(m.maxTurn, c.maxTurn, 0.05);
        EXPECT_NEAR(m.length, c.length, 0.01);
        EXPECT_EQ(m.pointCount, c.pointCount);
        EXPECT_LE(access::maxAxisDistance(m.approachPoint, c.approachPoint), 2u);
        EXPECT_EQ(m.secondLastPoint, c.secondLastPoint);
    }
}

TEST(ElementMeasure, FewerThanTwoPointsFail) {
    routing::EdgeTrace trace;
    routing::ElementRef ref(trace);
    ElementMeasure m;
    EXPECT_FALSE(measureElement(ref, Position::invalid, Position::invalid, m));
    EXPECT_EQ(m.pointCount, 0);
    // One point: the trace yields none or one, never a measure.
    trace.addPoint(at(0, 0));
    EXPECT_FALSE(measureElement(ref, Position::invalid, Position::invalid, m));
    EXPECT_LE(m.pointCount, 1);
    EXPECT_EQ(m.approachPoint, Position::invalid);
    EXPECT_EQ(m.startHeading, -1.0);
}

TEST(SpeedLimit, TextToMetresPerSecond) {
    struct Case {
        const char* text;
        double expected;
    };
    const std::vector<Case> cases = {
        {"50", 50 / 3.6},       {"50 km/h", 50 / 3.6}, {"50kmh", 50 / 3.6}, {"50 kph", 50 / 3.6},
        {"30mph", 13.4112},     {"50 kn", -2},         {"km/h", -2},        {"", -2},
        {"0", -2},              {"-30", -2},           {"5.5.5", -2},       {"1e1", 10 / 3.6},
        {"50 KMH", -2},         {"50km/hx", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(speedLimitValue(c.text), c.expected, 1e-12);
    }
}

TEST(SpeedLimit, WithoutAttributeIsMinusOne) {
    routing::EdgeTrace trace;
    trace.addPoint(at(0, 0));
    trace.addPoint(at(0, 10));
    EXPECT_EQ(speedLimitOf(routing::ElementRef(trace)), -1.0);
}

}  // namespace
}  // namespace com::kest::quor::guidance
