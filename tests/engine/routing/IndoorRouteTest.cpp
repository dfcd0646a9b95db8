// Indoor routes through the bidirectional router on a floor map drawn in metres: from room to
// room over the door way joining their inner corners, and inside one L room over its inner corner
// when no way is mapped. Costs by hand: straight links ten times their length, ways at speed 1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "RouterFixture.h"
#include "engine/routing/RoutePoint.h"

namespace com::kest::quor::routing {
namespace {

using access::Position;

constexpr std::uint32_t kAnchor = 0x80000000u;
constexpr const char* kIndoorProfile = "offroad=0.1|tc=3102230,v=1|tc=3102260,v=1|tc=3102270,v=1";

// Floor 1, metres east and north of the anchor:
//   room 1, an L: (0,0) (10,0) (10,4) K1 (4,4) (4,10) (0,10), its inner corner K1;
//   room 2, an L turned round beside it: (10,6) (14,6) (14,14) (6,14) (6,10) K2 (10,10);
//   the door way K1-K2 joins the two inner corners, both of them door points;
//   room 3, an L without ways: (40,0) (50,0) (50,4) M4 (44,4) (44,10) (40,10).
ts::RoadMapBuilder building() {
    ts::RoadMapBuilder b;
    b.anchor(kAnchor, kAnchor);
    const std::vector<std::tuple<const char*, double, double>> nodes = {
        {"A1", 0, 0},   {"A2", 10, 0},  {"A3", 10, 4},  {"K1", 4, 4},   {"A5", 4, 10},  {"A6", 0, 10},
        {"B1", 10, 6},  {"B2", 14, 6},  {"B3", 14, 14}, {"B4", 6, 14},  {"B5", 6, 10},  {"K2", 10, 10},
        {"M1", 40, 0},  {"M2", 50, 0},  {"M3", 50, 4},  {"M4", 44, 4},  {"M5", 44, 10}, {"M6", 40, 10},
    };
    for (const auto& [name, east, north] : nodes) b.place(name, east, north);
    b.room("A1-A2-A3-K1-A5-A6").room("B1-B2-B3-B4-B5-K2").room("M1-M2-M3-M4-M5-M6").straight("K1-K2", "tc=3102260");
    b.map(ts::RoadMapOptions("floor").floor(1));
    return b;
}

class IndoorRoute : public RouterTest {
protected:
    Position at(double east, double north) const {
        return {static_cast<std::uint32_t>(std::int64_t{kAnchor} + std::llround(east * builder.unitsXPerMetre())),
                static_cast<std::uint32_t>(std::int64_t{kAnchor} + std::llround(north * ts::kRoadUnitsYPerMetre))};
    }
    ts::RoadMapBuilder builder = building();
};

// An indoor point is added once it snaps into a room of its floor, with the indoor radius and
// flag; one that cannot snap is refused by both sides.
TEST_F(IndoorRoute, IndoorPointsAreAddedOnlyWhenTheySnap) {
    open(builder);
    make(kIndoorProfile);
    EXPECT_TRUE(router->addStart(at(8, 0.1), 1.0, 5.0, kIndoorMaxEdges, false));
    ASSERT_EQ(router->forwardSide.origins.size(), 1u);
    const RoutePoint& added = router->forwardSide.origins[0];
    EXPECT_EQ(added.radius, kIndoorRadius);
    EXPECT_TRUE(added.indoor);
    // Within the bisection's unit of the wall point, doubled by the move away from it.
    EXPECT_LE(access::maxAxisDistance(added.position, at(8, 0.2)), 2u);
    EXPECT_EQ(router->backwardSide.targets.size(), 1u);
    EXPECT_FALSE(router->addDestination(at(200, 200), 1.0, 5.0, kIndoorMaxEdges, false));
    EXPECT_FALSE(router->addDestination(at(8, 2), 2.0, 5.0, kIndoorMaxEdges, false));
    EXPECT_TRUE(router->forwardSide.targets.empty());
    EXPECT_TRUE(router->backwardSide.origins.empty());
}

TEST_F(IndoorRoute, RoomToRoomThroughTheDoor) {
    const ts::RoadMaps maps = open(builder);
    const ts::RoadMapModel& m = maps.map("floor");
    make(kIndoorProfile);
    const Position s = at(8, 2), g = at(12, 11);
    ASSERT_TRUE(addStart(s, 1.0, kIndoorMaxEdges));
    ASSERT_TRUE(addDestination(g, 1.0, kIndoorMaxEdges));
    router->start();
    run();
    ASSERT_EQ(router->status(), 5);
    const ts::RouteCheck r = check(maps, s, g, builder.unitsXPerMetre());
    EXPECT_TRUE(r.valid) << r.problem;
    bool door = false;
    const access::Path& path = router->resultPath();
    for (const access::PathElement* e = path.elements(); e != path.elementsEnd(); ++e) {
        door = door || e->element.number == m.directed("K1", "K2");
    }
    EXPECT_TRUE(door);
    // S to K1 and K2 to G straight, the door way between.
    const double expected = 10 * (std::hypot(4.0, 2.0) + std::hypot(2.0, 1.0)) + m.segment("K1", "K2")->length;
    EXPECT_NEAR(r.cost(), expected, 1.0);
}

TEST_F(IndoorRoute, InsideOneRoomOverItsInnerCorner) {
    const ts::RoadMaps maps = open(builder);
    make(kIndoorProfile);
    const Position s = at(48, 2), g = at(42, 8);
    ASSERT_TRUE(addStart(s, 1.0, kIndoorMaxEdges));
    ASSERT_TRUE(addDestination(g, 1.0, kIndoorMaxEdges));
    router->start();
    // The direct leg is placed while beginning: the forward side finishes alone.
    EXPECT_TRUE(router->isIdle());
    ASSERT_EQ(router->status(), 5);
    const access::Path& path = router->resultPath();
    ASSERT_EQ(path.elementCount(), 2u);
    EXPECT_EQ(path.elements()[0].element.number, 0u);
    EXPECT_EQ(path.elements()[1].element.number, 0u);
    EXPECT_EQ(path.elements()[0].to, at(44, 4));
    const ts::RouteCheck r = check(maps, s, g, builder.unitsXPerMetre());
    EXPECT_TRUE(r.valid) << r.problem;
    EXPECT_NEAR(r.cost(), 10 * 2 * std::hypot(4.0, 2.0), 0.5);
}

}  // namespace
}  // namespace com::kest::quor::routing
