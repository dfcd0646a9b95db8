#pragma once
// One route between start and destination points over a database's road edges: a search side
// from the starts and one from the destinations against the travel direction, interleaved one
// expansion per step, meeting at a node or reaching each other's points. A further start on the
// same points computes an alternative, the edges of every earlier result made dearer.
#include <cstdint>
#include <vector>

#include "engine/access/Position.h"
#include "engine/routing/ForwardRouter.h"
#include "engine/routing/Path.h"
#include "engine/routing/PreviousRouteElements.h"
#include "engine/routing/RouteContext.h"
#include "engine/routing/RouteNode.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::routing {

class BidirectionalRouter {
public:
    explicit BidirectionalRouter(access::Database& database);
    BidirectionalRouter(const BidirectionalRouter&) = delete;
    BidirectionalRouter& operator=(const BidirectionalRouter&) = delete;

    // No points, no result, no earlier results; the context stays as it is.
    void clear();
    // The forward side's origin and the backward side's target (addDestination the other way
    // round); a refusal by the second side leaves the point with the first.
    bool addStart(const access::Position& position, double level, double radius, std::int32_t maxEdges, bool indoor);
    bool addDestination(const access::Position& position, double level, double radius, std::int32_t maxEdges,
                        bool indoor);
    // Begins a calculation afresh; with a result, its elements join the earlier results first.
    void start();
    // At most one expansion of one side. When the pool runs out during a start or a step, the
    // calculation fails: both sides stop with no connection found and no result, and later steps
    // do nothing until the next start or clear.
    void step();
    bool isIdle() const { return !forwardSide.running && !backwardSide.running; }
    // 0 while not idle, 5 with a result, else the forward side's status, else the backward
    // side's, else 4.
    int status() const;
    // Built again whenever the path changed since it was last built.
    access::Path& resultPath();
    void buildResultPath();

    bool hasResult() const { return hasResult_; }
    // 0 to 1, rising only during one calculation.
    double progress() const { return progress_; }

private:
    void advance(ForwardRouter& side, ForwardRouter& other);
    // A new result of cost and estimate whose path is built from node.
    void takeResult(RouteNode* node, double cost, double estimate);
    // The side's nodes from the meeting position back to an origin, as path elements in walk
    // order; at most as many as the side's visited set holds, so a predecessor cycle ends too.
    void collectHalf(ForwardRouter& side, std::vector<access::PathElement>& out);
    void resetCalculation();
    void beginSides();
    void advanceOneSide();
    void fail();

    double progress_ = 0.0;

public:
    RouteContext context;
    PreviousRouteElements previousRouteElements;
    ForwardRouter forwardSide;
    ForwardRouter backwardSide;

private:
    access::Path result;
    std::uint32_t cachedPathId = 0;
    std::uint32_t cachedPathChangeCount = 0;
    std::uint32_t forwardTurns = 0;
    std::uint32_t backwardTurns = 1;
    double bestCost = 0.0;
    double bestEstimate = 0.0;
    RouteNode* lastTaken = nullptr;
    RouteNode* meetingNode = nullptr;
    bool hasResult_ = false;
};

}  // namespace com::kest::quor::routing
