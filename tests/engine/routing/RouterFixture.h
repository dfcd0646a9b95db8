#pragma once
// A bidirectional router over maps of the road-map builder, and the ways the router tests drive
// it: a calculation run to its end, the cost of its path by the model, and the side a step moved.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/routing/BidirectionalRouter.h"
#include "support/RoadMapFixture.h"
#include "support/RouteChecker.h"

namespace com::kest::quor::routing {

namespace ts = velmo::testsupport;

// Every road at speed 1 with one-ways kept, straight links at 0.1: costs are metres, and links
// ten times their length.
inline constexpr const char* kMetreProfile = "offroad=0.1|tc=31011050,v=1,o=true";
inline constexpr double kRadius = 30.0;

class RouterTest : public ts::RoadMapFixture {
protected:
    void make(const char* profile = kMetreProfile) {
        router = std::make_unique<BidirectionalRouter>(db);
        ASSERT_TRUE(router->context.configure(profile, false));
    }
    static access::Position pos(const ts::TilePoint& p) { return access::Position{p.x, p.y}; }
    access::Position at(const ts::RoadMapModel& m, const std::string& node) const { return pos(m.nodes.at(node)); }
    bool addStart(const access::Position& p, double level = 0.0, std::int32_t maxEdges = -1) {
        return router->addStart(p, level, kRadius, maxEdges, false);
    }
    bool addDestination(const access::Position& p, double level = 0.0, std::int32_t maxEdges = -1) {
        return router->addDestination(p, level, kRadius, maxEdges, false);
    }
    // A square grid of 50 m blocks, its nodes "i,j".
    ts::RoadMaps openGrid(std::uint32_t side, std::optional<std::uint32_t> lengthSeed = {}) {
        ts::RoadGridOptions g;
        g.columns = side;
        g.rows = side;
        g.spacing = 50.0;
        g.lengthSeed = lengthSeed;
        return open(ts::RoadMapBuilder::grid(g).anchor(0x80000000u, 0x80000000u));
    }
    // A route from the grid's south-west corner to its north-east one, started.
    void startAcross(const ts::RoadMapModel& m, std::uint32_t side) {
        make();
        const std::string last = std::to_string(side - 1);
        ASSERT_TRUE(addStart(at(m, "0,0")));
        ASSERT_TRUE(addDestination(at(m, last + "," + last)));
        router->start();
        ASSERT_FALSE(router->isIdle());
    }
    // Steps until idle; the number of steps.
    std::size_t run(std::size_t limit = 2000000) {
        std::size_t n = 0;
        while (!router->isIdle() && n < limit) {
            router->step();
            ++n;
        }
        EXPECT_TRUE(router->isIdle()) << "still running after " << limit << " steps";
        return n;
    }
    ts::RouteCheck check(const ts::RoadMaps& maps, const access::Position& from, const access::Position& to,
                         double unitsXPerMetre, double tolerance = 0.5) {
        return ts::checkRoute(router->resultPath(), maps, {from.x, from.y}, {to.x, to.y}, unitsXPerMetre, tolerance);
    }

    std::unique_ptr<BidirectionalRouter> router;
};

}  // namespace com::kest::quor::routing
