// Indoor route points on floor maps drawn in metres (rooms counter-clockwise, ways on room
// corners): snapping into a room, the wall test, visible corners and the direct leg, and the
// edge filter that picks the way edges leaving the room's visible part. Every expected answer is
// worked out by hand from the drawings below.
#include "engine/routing/IndoorRouting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/access/PolylineSearch.h"
#include "engine/routing/RoutePoint.h"
#include "engine/routing/WordPairLess.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::routing {
namespace {

namespace ts = velmo::testsupport;
using access::ElementId;
using access::Position;

constexpr std::uint32_t kAnchor = 0x80000000u;

// Floor 1 ("first"), in metres east and north of the anchor:
//   square  Q1 (0,0)  Q2 (10,0)  Q3 (10,10)  Q4 (0,10), convex; also on floor 0 ("ground");
//   L       L1 (20,0) L2 (30,0)  L3 (30,4)   L4 (24,4)  L5 (24,10) L6 (20,10); inner corner L4;
//   U       U1 (40,0) U2 (52,0)  U3 (52,10)  U4 (48,10) U5 (48,4)  U6 (44,4)  U7 (44,10) U8 (40,10);
//           inner corners U6 and U5, the notch between them runs from y 4 up to 10.
// Ways of the U room, seen from S = (46,1) in its bottom bar (both inner corners visible):
//   U6-A1 to A1 (46,2) inside the bar; U6-A2 to A2 (46,7) up in the notch; U6-A3 to A3 (43.5,-3)
//   below the room, its midpoint inside the bar; U6-A4 to A4 (44.5,-10), its midpoint below the
//   room but its point 0.5 m from U6 inside the bar.
//   Doors: U5-D2 (49,9.5) and D3 (50,9.5)-D4 (51.5,9.5) are door ways, so U5, D2, D3 and D4 are
//   door points; from U5 a barrier to D3, a plain way to D5 (49.5,9.5), a barrier to D6 (48.5,9.5).
// A room on a map without "Level" lies far off at x 300.
ts::RoadMapBuilder floors() {
    ts::RoadMapBuilder b;
    b.anchor(kAnchor, kAnchor);
    const std::vector<std::tuple<const char*, double, double>> nodes = {
        {"Q1", 0, 0},    {"Q2", 10, 0},   {"Q3", 10, 10},    {"Q4", 0, 10},     {"L1", 20, 0},    {"L2", 30, 0},
        {"L3", 30, 4},   {"L4", 24, 4},   {"L5", 24, 10},    {"L6", 20, 10},    {"U1", 40, 0},    {"U2", 52, 0},
        {"U3", 52, 10},  {"U4", 48, 10},  {"U5", 48, 4},     {"U6", 44, 4},     {"U7", 44, 10},   {"U8", 40, 10},
        {"A1", 46, 2},   {"A2", 46, 7},   {"A3", 43.5, -3},  {"A4", 44.5, -10}, {"D2", 49, 9.5},  {"D3", 50, 9.5},
        {"D4", 51.5, 9.5}, {"D5", 49.5, 9.5}, {"D6", 48.5, 9.5}, {"P1", 300, 0},  {"P2", 310, 0},   {"P3", 310, 10},
        {"P4", 300, 10},
    };
    for (const auto& [name, east, north] : nodes) b.place(name, east, north);
    b.room("Q1-Q2-Q3-Q4", "maps=first,ground")
        .room("L1-L2-L3-L4-L5-L6", "maps=first")
        .room("U1-U2-U3-U4-U5-U6-U7-U8", "maps=first")
        .room("P1-P2-P3-P4", "maps=plain")
        .straight("U6-A1", "tc=3102230; maps=first")
        .straight("U6-A2", "tc=3102230; maps=first")
        .straight("U6-A3", "tc=3102230; maps=first")
        .straight("U6-A4", "tc=3102230; maps=first")
        .straight("U5-D2", "tc=3102260; maps=first")
        .straight("D3-D4", "tc=3102260; maps=first")
        .straight("U5-D3", "tc=3102270; maps=first")
        .straight("U5-D5", "tc=3102230; maps=first")
        .straight("U5-D6", "tc=3102270; maps=first")
        .map(ts::RoadMapOptions("first").floor(1))
        .map(ts::RoadMapOptions("ground").floor(0))
        .map(ts::RoadMapOptions("plain"));
    return b;
}

RoutePoint indoorPoint(const Position& p, double level) {
    RoutePoint r{};
    r.position = p;
    r.level = level;
    r.radius = 0.0;
    r.maxEdges = 4711;
    return r;
}

class Indoor : public ts::RoadMapFixture {
protected:
    void SetUp() override {
        builder = floors();
        maps = open(builder);
    }
    // The engine position as the builder places a node at these metres.
    Position at(double east, double north) const {
        return {static_cast<std::uint32_t>(std::int64_t{kAnchor} + std::llround(east * builder.unitsXPerMetre())),
                static_cast<std::uint32_t>(std::int64_t{kAnchor} + std::llround(north * ts::kRoadUnitsYPerMetre))};
    }
    ElementId way(const std::string& a, const std::string& b) const {
        const ts::RoadMapModel& m = maps.map("first");
        return ElementId{0, m.directed(a, b), m.index};
    }

    ts::RoadMapBuilder builder;
    ts::RoadMaps maps;
};


TEST_F(Indoor, SnappingMovesIntoTheRoomOfTheFloor) {
    struct Case {
        const char* what;
        double east, north, level;
        bool snaps;
        double toEast, toNorth;
        // Units the result may lie off the hand value: the wall point comes from a bisection that
        // settles within a unit, and the move from it is longer than the point's distance to it.
        std::uint32_t slack;
    };
    const Case cases[] = {
        {"0.1 m inside goes 0.2 m from the wall point", 5, 0.1, 1, true, 5, 0.2, 1},
        {"0.05 m inside the east wall", 9.95, 3, 1, true, 9.8, 3, 3},
        {"5 m outside goes 0.2 m inside", 5, -5, 1, true, 5, 0.2, 1},
        {"well inside stays", 5, 5, 1, true, 5, 5, 0},
        {"floor 0 has the square too", 5, 0.1, 0, true, 5, 0.2, 1},
        {"a level just below 0 is floor 0", 5, 5, -0.05, true, 5, 5, 0},
        {"150 m away", 5, -150, 1, false, 0, 0, 0},
        {"another floor", 5, 5, 2, false, 0, 0, 0},
        {"a negative level has no floor", 5, 5, -1, false, 0, 0, 0},
        {"a map without Level is never searched", 305, 5, 0, false, 0, 0, 0},
        {"no level at all", 5, 5, std::nan(""), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoutePoint p = indoorPoint(at(c.east, c.north), c.level);
        ASSERT_EQ(snapIndoorPoint(db, p), c.snaps);
        if (!c.snaps) continue;
        EXPECT_LE(access::maxAxisDistance(p.position, at(c.toEast, c.toNorth)), c.slack);
        if (!std::isnan(c.level)) {
            EXPECT_EQ(p.level, c.level);
        }
    }
}

TEST_F(Indoor, LevelPredicateFloorTexts) {
    struct Case {
        double level;
        bool hasFloor;
        const char* text;
    };
    const Case cases[] = {{0, true, "0"}, {1, true, "1"}, {2.95, true, "3"}, {1.89, true, "1"},
                          {-0.1, true, "0"}, {-0.2, false, ""}, {-3, false, ""}, {1e12, true, "4294967295"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelMapPredicate p(c.level);
        EXPECT_EQ(p.hasFloor(), c.hasFloor);
        EXPECT_EQ(p.levelText(), c.text);
        EXPECT_TRUE(p.rejectUnlevelled);
    }
}

TEST_F(Indoor, WallTest) {
    IndoorContext l(db, indoorPoint(at(28, 2), 1));
    ASSERT_TRUE(l.hasRoom());
    // The outline is the ring as drawn, closed by its first point.
    EXPECT_EQ(l.outline.size(), 7u);
    EXPECT_EQ(l.outline.front(), l.outline.back());
    IndoorContext none(db, indoorPoint(at(15, 5), 1));
    EXPECT_FALSE(none.hasRoom());
    struct Case {
        const char* what;
        const IndoorContext* context;
        Position a, b;
        bool clear;
    };
    const Case cases[] = {
        {"inside the upright leg", &l, at(21, 1), at(23, 8), true},
        {"along the lower leg", &l, at(21, 1), at(29, 3), true},
        {"both ends far across the inner wall", &l, at(28, 2), at(28, 6), false},
        {"across the inner corner", &l, at(28, 2), at(22, 8), false},
        {"one end on the wall", &l, at(28, 2), at(27, 4), true},
        {"one end just outside the wall", &l, at(28, 2), at(27, 4.05), true},
        {"no room", &none, at(14, 5), at(16, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.context->isClear(c.a, c.b), c.clear);
        EXPECT_EQ(c.context->isClear(c.b, c.a), c.clear);
    }
}

// The outline comes from map data: a ring whose first point never returns is closed at the end, a
// ring of fewer than two points has no wall and no corner, and no walk reads past the outline.
TEST_F(Indoor, OutlineWalksOfMalformedRings) {
    IndoorContext l(db, indoorPoint(at(28, 2), 1));
    ASSERT_TRUE(l.hasRoom());
    const Position a = at(28, 2), across = at(28, 6);
    const std::vector<Position> ring = {at(20, 0), at(30, 0), at(30, 4), at(24, 4), at(24, 10), at(20, 10)};
    struct Case {
        const char* what;
        std::vector<Position> outline;
        bool clear;
        std::vector<Position> corners;
    };
    std::vector<Position> open = ring;
    std::vector<Position> twice = ring;
    twice.push_back(ring.front());
    twice.push_back(at(50, 50));  // a ring of one point after the closed one
    const std::vector<Case> cases = {
        {"never closed", open, false, {at(24, 4)}},
        {"closed, then a ring of one point", twice, false, {at(24, 4)}},
        {"one point", {at(24, 4)}, true, {}},
        {"nothing", {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        l.outline = c.outline;
        l.visibleCached = false;
        l.visibleFromPosition.clear();
        EXPECT_EQ(l.isClear(a, across), c.clear);
        std::vector<Position> seen;
        Position from = Position::invalid;
        l.visibleCorners(seen, from);
        EXPECT_EQ(seen, c.corners);
    }
}

TEST_F(Indoor, VisibleCornersAndDirectLegs) {
    const Position invalid = Position::invalid;
    struct Case {
        const char* what;
        Position from, goal;
        double goalLevel;
        std::vector<Position> visible;  // from the context's position
        bool reached;
        Position via;
    };
    const std::vector<Case> cases = {
        {"convex room: straight", at(2, 2), at(8, 8), 1, {}, true, invalid},
        {"L room: over its inner corner", at(28, 2), at(22, 8), 1, {at(24, 4)}, true, at(24, 4)},
        {"L room: seen from the upright leg", at(22, 8), at(28, 2), 1, {at(24, 4)}, true, at(24, 4)},
        {"U room: bottom bar sees both inner corners", at(46, 1), at(46, 3), 1, {at(44, 4), at(48, 4)}, true, invalid},
        {"U room: arm to arm shares no corner", at(42, 8), at(50, 8), 1, {at(44, 4)}, false, invalid},
        {"goal outside the room", at(28, 2), at(28, 6), 1, {at(24, 4)}, false, invalid},
        {"another level at the same position", at(2, 2), at(2, 2), 2, {}, false, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IndoorContext context(db, indoorPoint(c.from, 1));
        ASSERT_TRUE(context.hasRoom());
        std::vector<Position> seen;
        Position from = invalid;
        context.visibleCorners(seen, from);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(seen, c.visible);
        EXPECT_TRUE(context.visibleCached);
        EXPECT_EQ(context.visibleFromPosition, c.visible);
        Position via{1, 2};
        EXPECT_EQ(context.viaPoint(indoorPoint(c.goal, c.goalLevel), via), c.reached);
        if (c.reached) {
            EXPECT_EQ(via, c.via);
        }
    }
    // Without a room nothing is visible and nothing is reached.
    IndoorContext none(db, indoorPoint(at(15, 5), 1));
    std::vector<Position> seen{at(1, 1)};
    Position from = at(15, 5);
    none.visibleCorners(seen, from);
    EXPECT_EQ(seen, std::vector<Position>{at(1, 1)});
    Position via;
    EXPECT_FALSE(none.viaPoint(indoorPoint(at(15, 5), 1), via));
}

TEST_F(Indoor, DoorPointsAreBothEndsOfTheRoomsDoorWays) {
    IndoorContext u(db, indoorPoint(at(46, 1), 1));
    ASSERT_TRUE(u.hasRoom());
    for (const auto& [east, north, door] : std::vector<std::tuple<double, double, bool>>{
             {48, 4, true}, {49, 9.5, true}, {50, 9.5, true}, {51.5, 9.5, true}, {44, 4, false}, {49.5, 9.5, false}}) {
        EXPECT_EQ(u.isDoorPoint(at(east, north)), door) << east << "," << north;
    }
    EXPECT_TRUE(std::is_sorted(u.doorPoints.begin(), u.doorPoints.end(), WordPairLess()));
    // The square's context finds no door in its box.
    IndoorContext q(db, indoorPoint(at(5, 5), 1));
    EXPECT_TRUE(q.doorPoints.empty());
}

TEST_F(Indoor, EdgeFilterPicksTheWaysThatLeaveTheVisiblePart) {
    IndoorContext u(db, indoorPoint(at(46, 1), 1));
    ASSERT_TRUE(u.hasRoom());
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        std::uint8_t direction;
        bool accepted;
    };
    const Case cases[] = {
        {"far end visible", "U6", "A1", 0, false},
        {"leaves the room at a corner", "U6", "A2", 0, true},
        {"near end not visible", "A2", "U6", 0, false},
        {"arriving at a corner", "A2", "U6", 1, true},
        {"arriving, near end not visible", "U6", "A2", 1, false},
        {"long edge, its midpoint visible", "U6", "A3", 0, false},
        {"long edge, its point 0.5 m on visible", "U6", "A4", 0, false},
        {"door to door over a door way", "U5", "D2", 0, true},
        {"door to door over a barrier", "U5", "D3", 0, false},
        {"door to a plain point over a plain way", "U5", "D5", 0, false},
        {"door to a plain point over a barrier", "U5", "D6", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IndoorEdgeFilter filter(&u, c.direction);
        EXPECT_EQ(filter.visible, (std::vector<Position>{at(44, 4), at(48, 4)}));
        access::PolylineSearch s;
        ASSERT_TRUE(access::PolylineSearch::beginAtElement(db, way(c.from, c.to), s));
        EXPECT_TRUE(filter.admit());
        EXPECT_EQ(filter.accept(s), c.accepted);
    }
}

TEST_F(Indoor, CollectWaysYieldsTheAcceptedEdgesAndTheFilterOutlivesItsContext) {
    access::PolylineSearch search;
    {
        IndoorContext u(db, indoorPoint(at(46, 1), 1));
        u.collectWays(search, 0);
        ASSERT_NE(search.predicate, nullptr);
        std::vector<std::uint32_t> found;
        for (bool ok = search.valid != 0; ok; ok = search.valid != 0) {
            found.push_back(search.edgeNumber());
            search.next();
        }
        std::sort(found.begin(), found.end());
        std::vector<std::uint32_t> expected = {way("U6", "A2").number, way("U5", "D2").number, way("U5", "D6").number};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
    // The search still holds the filter; with its context gone it admits and accepts nothing.
    ASSERT_NE(search.predicate, nullptr);
    EXPECT_FALSE(search.predicate->admit());
    access::PolylineSearch other;
    ASSERT_TRUE(access::PolylineSearch::beginAtElement(db, way("U6", "A2"), other));
    EXPECT_FALSE(search.predicate->accept(other));

    // Without a room the search is left as it is.
    access::PolylineSearch untouched;
    IndoorContext none(db, indoorPoint(at(15, 5), 1));
    none.collectWays(untouched, 0);
    EXPECT_EQ(untouched.predicate, nullptr);
    EXPECT_EQ(untouched.valid, 0);
}

}  // namespace
}  // namespace com::kest::quor::routing
