// A side begun and stepped alone, from origins and targets attached to a small map: each outcome.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ForwardRouterFixture.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::routing {
namespace {

using access::Position;

// A-B-C in one piece, D-E apart; Z a lone point 500 m away from every road.
ts::RoadMapBuilder roads() {
    ts::RoadMapBuilder b("A---B---C   D---E");
    b.cellSize(25, 25).road("A-B", "lengths=100").road("B-C", "lengths=100").road("D-E", "lengths=100");
    return b;
}

struct StatusCase {
    const char* name;
    const char* origin;  // a node, or "Z"
    const char* target;  // a node, "Z", or "" for none
    double targetLevel;
    RouterStatus afterBegin;
    RouterStatus atEnd;
    double bestCost = 0.0;  // with a target reached
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class Status : public ForwardRouterTest, public ::testing::WithParamInterface<StatusCase> {
protected:
    Position point(const char* name) const {
        const ts::RoadMapModel& m = maps.map("main");
        if (std::string(name) == "Z") {
            const Position a = at(m, "A");
            return Position{a.x, a.y + 500 * 215};
        }
        return at(m, name);
    }
    ts::RoadMaps maps;
};

TEST_P(Status, OfASideSteppedUntilItStops) {
    const StatusCase& c = GetParam();
    maps = open(roads());
    // Turning back allowed: a target on the origin's own junction is reached back over an edge.
    ASSERT_TRUE(context.configure("tc=31011050,v=10,u=true", false));
    makeSide();
    ASSERT_TRUE(side->addOrigin(point(c.origin), 0.0, 20.0, -1, false));
    if (*c.target != '\0') {
        ASSERT_TRUE(side->addTarget(point(c.target), c.targetLevel, 20.0, -1, false));
    }
    side->begin();
    EXPECT_EQ(side->status, statusValue(c.afterBegin));
    runOut();
    EXPECT_EQ(side->status, statusValue(c.atEnd));
    if (c.atEnd == RouterStatus::finishedWithResult) {
        ASSERT_NE(side->best, nullptr);
        EXPECT_EQ(side->best->position, point(c.target));
        // The last part of an edge is costed over its drawn length: metres a few thousandths off.
        EXPECT_NEAR(side->best->cost, c.bestCost, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Status,
    ::testing::Values(StatusCase{"NoOrigin", "Z", "C", 0.0, RouterStatus::noStartFound, RouterStatus::noStartFound},
                      StatusCase{"NoTarget", "A", "Z", 0.0, RouterStatus::noDestinationFound,
                                 RouterStatus::noDestinationFound},
                      StatusCase{"Apart", "A", "E", 0.0, RouterStatus::running, RouterStatus::noConnectionFound},
                      StatusCase{"Reached", "A", "C", 0.0, RouterStatus::running, RouterStatus::finishedWithResult,
                                 20.0},
                      StatusCase{"EqualPoints", "B", "B", 0.0, RouterStatus::equalStartDestination,
                                 RouterStatus::equalStartDestination},
                      // The node at the target is the origin's own, of cost 0.
                      StatusCase{"OtherLevel", "B", "B", 1.0, RouterStatus::running,
                                 RouterStatus::finishedWithResult, 0.0},
                      StatusCase{"NoTargets", "A", "", 0.0, RouterStatus::running, RouterStatus::noConnectionFound}));

class Begin : public ForwardRouterTest {};

TEST_F(Begin, ASideWithoutTargetsEstimatesCostPlus1e10OverTheSpeed) {
    const ts::RoadMaps maps = open(roads());
    ASSERT_TRUE(context.configure("tc=31011050,v=10", false));
    makeSide();
    EXPECT_EQ(side->status, statusValue(RouterStatus::stopped));
    ASSERT_TRUE(side->addOrigin(at(maps.map("main"), "A"), 0.0, 20.0, -1, false));
    side->begin();
    EXPECT_EQ(side->initialDistance, 1e10);
    EXPECT_EQ(side->costOffset, 1.0);
    runOut();
    EXPECT_EQ(side->visited.size(), 3u);
    for (const RouteNode& n : side->visited) EXPECT_EQ(n.estimate, n.cost + 1e10 / 10.0);
}

}  // namespace
}  // namespace com::kest::quor::routing
