#pragma once
// A search side over maps of the road-map builder, with its route context and list of earlier
// result elements, and the way to open a side at a junction without attaching anything: an
// origin point there and an open origin node of cost 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Stopwatch.h"
#include "engine/routing/ForwardRouter.h"
#include "engine/routing/PreviousRouteElements.h"
#include "engine/routing/RouteContext.h"
#include "support/RoadMapFixture.h"

namespace com::kest::quor::routing {

namespace ts = velmo::testsupport;

inline access::Position positionOf(const ts::TilePoint& p) { return access::Position{p.x, p.y}; }

class ForwardRouterTest : public ts::RoadMapFixture {
protected:
    void makeSide(bool backward = false, base::Stopwatch::Clock clock = base::Stopwatch::defaultClock) {
        side = std::make_unique<ForwardRouter>(db, context, previous, clock);
        side->backward = backward;
    }
    // As attaching an origin on a junction does: the point, and its node open at once.
    void openAt(const access::Position& p) {
        context.prepare();
        side->stopwatch.restart();
        ASSERT_TRUE(side->addOrigin(p, 0.0, 10.0, -1, false));
        RouteNode* n = side->newNode();
        n->position = p;
        n->state = kNodeOpen | kNodeOrigin;
        n->estimate = side->estimate(p);
        ASSERT_TRUE(side->insertOrImprove(*n));
        side->dropNotOpenTop();
        ASSERT_TRUE(side->isActive());
    }
    // Steps until the side is no longer active; the number of steps.
    std::size_t runOut(std::size_t limit = 100000) {
        std::size_t n = 0;
        while (side->isActive() && n < limit) {
            side->step();
            ++n;
        }
        EXPECT_LT(n, limit);
        return n;
    }
    access::Position at(const ts::RoadMapModel& model, const std::string& node) const {
        return positionOf(model.nodes.at(node));
    }

    RouteContext context{db};
    PreviousRouteElements previous;
    std::unique_ptr<ForwardRouter> side;
};

}  // namespace com::kest::quor::routing
