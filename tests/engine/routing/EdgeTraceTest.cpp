// A route element's own point list: lengths, bounds, reset and its point iterator, and the
// element reference over a trace.
#include "engine/routing/EdgeTrace.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/routing/ElementRef.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::routing {
namespace {

using access::Position;

std::vector<Position> walk(access::PointIterator& it) {
    std::vector<Position> out;
    for (int n = 0; it.valid != 0 && n < 100; ++n) {
        out.push_back(it.position);
        it.advance();
    }
    return out;
}

void expectFresh(EdgeTrace& t) {
    EXPECT_EQ(t.typeCode, emptyTypeCodeName());
    EXPECT_EQ(t.lineTypeIndex, 0u);
    EXPECT_EQ(t.elementId.number, 0u);
    EXPECT_EQ(t.elementId.mapIndex(), 0u);
    EXPECT_EQ(t.length, 0.0);
    EXPECT_TRUE(t.points.empty());
    EXPECT_FALSE(t.bounds.init());
    EXPECT_EQ(t.names.count, 0u);
    EXPECT_EQ(t.names.stale, 1);
    EXPECT_TRUE(ElementRef(t).isEmpty());
    EXPECT_TRUE(walk(t.pointIterator()).empty());
}

TEST(EdgeTrace, LengthIsTheSumOfStraightDistances) {
    // Expected lengths from the distance rule by hand (Python): metres per unit northwards are
    // 40034194.83063774 / 4294967295 / 2; eastwards at y = 2^31 twice that times sin(pi y / (2^32 - 1)).
    struct Case {
        std::vector<Position> points;
        double length;
    };
    const Case cases[] = {
        {{{0, 0}}, 0.0},                                       // the first point adds nothing
        {{{0, 0}, {0, 0}}, 0.0},                               // nor does a repeated one
        {{{7, 100}, {7, 3100}}, 13.981781029128094},
        {{{7, 100}, {7, 3100}, {7, 1100}}, 23.302968381880156},  // back again adds 2000 units
        {{{0x80000000u, 0x80000000u}, {0x80000000u + 3000u, 0x80000000u + 8000u}}, 46.60593676376031},
    };
    for (const Case& c : cases) {
        EdgeTrace t;
        for (const Position& p : c.points) t.addPoint(p);
        EXPECT_NEAR(t.length, c.length, 1e-9) << c.points.size();
        EXPECT_EQ(t.points.size(), c.points.size());
    }
}

TEST(EdgeTrace, BoundsPointsAndReset) {
    EdgeTrace t;
    expectFresh(t);
    const std::vector<Position> points{{50, 70}, {10, 90}, {30, 20}};
    for (const Position& p : points) t.addPoint(p);
    ASSERT_TRUE(t.bounds.init());
    EXPECT_EQ(t.bounds.min(), (Position{10, 20}));
    EXPECT_EQ(t.bounds.max(), (Position{50, 90}));
    EXPECT_EQ(walk(t.pointIterator()), points);
    // A second begin starts over.
    EXPECT_EQ(walk(t.pointIterator()), points);

    t.typeCode = "x";
    t.lineTypeIndex = 4;
    t.elementId = access::ElementId{9, 12, 0x00070002u};
    const std::size_t capacity = t.points.capacity();
    t.reset();
    expectFresh(t);
    EXPECT_EQ(t.elementId.cursorWord, 9u);  // only the number and the map index are cleared
    EXPECT_EQ(t.points.capacity(), capacity);
    // One point yields none.
    t.addPoint({1, 2});
    EXPECT_TRUE(walk(t.pointIterator()).empty());
    EXPECT_FALSE(ElementRef(t).isEmpty());
}

TEST(EdgeTrace, AReferenceOverATrace) {
    EdgeTrace t;
    const std::vector<Position> points{{50, 70}, {10, 90}, {30, 20}};
    for (const Position& p : points) t.addPoint(p);
    t.typeCode = "31011040";
    t.lineTypeIndex = 3;
    t.elementId = access::ElementId{0, 41, 2};
    ElementRef r(t);
    EXPECT_EQ(r.firstPosition(), (Position{50, 70}));
    EXPECT_EQ(r.lastPosition(), (Position{30, 20}));
    EXPECT_STREQ(r.typeCode(), "31011040");
    EXPECT_EQ(r.lineTypeIndex(), 3u);
    EXPECT_EQ(r.elementId().number, 41u);
    EXPECT_EQ(r.elementId().mapIndex(), 2u);
    EXPECT_EQ(r.length(), t.length);
    EXPECT_EQ(walk(r.pointIterator()), points);

    // Reversed in place; id, length and bounds stay.
    const double length = t.length;
    r.reverse();
    EXPECT_EQ(std::vector<Position>(t.points.begin(), t.points.end()), (std::vector<Position>{{30, 20}, {10, 90}, {50, 70}}));
    EXPECT_EQ(r.firstPosition(), (Position{30, 20}));
    EXPECT_EQ(r.lastPosition(), (Position{50, 70}));
    EXPECT_EQ(r.elementId().number, 41u);
    EXPECT_EQ(r.length(), length);
    EXPECT_EQ(t.bounds.min(), (Position{10, 20}));
    EXPECT_EQ(t.bounds.max(), (Position{50, 90}));
    EXPECT_EQ(walk(r.pointIterator()), (std::vector<Position>{{30, 20}, {10, 90}, {50, 70}}));
}

}  // namespace
}  // namespace com::kest::quor::routing
