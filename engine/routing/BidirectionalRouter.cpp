#include "engine/routing/BidirectionalRouter.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/access/Database.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::routing {

using access::Position;

namespace {

// A side gets at most this many advances in a row while both are active.
constexpr std::uint32_t kTurnLength = 6;
constexpr std::uint32_t kAppend = 0xFFFFFFFFu;

double topEstimate(const ForwardRouter& side) {
    const RouteNode* top = side.top();
    return top != nullptr ? top->estimate : 0.0;
}

}  // namespace

BidirectionalRouter::BidirectionalRouter(access::Database& database)
    : context(database),
      forwardSide(database, context, previousRouteElements),
      backwardSide(database, context, previousRouteElements),
      result(&database) {
    clear();
}

void BidirectionalRouter::resetCalculation() {
    hasResult_ = false;
    bestCost = 0.0;
    bestEstimate = 0.0;
    forwardTurns = 0;
    backwardTurns = 1;
    progress_ = 0.0;
    result.eraseElements();
    cachedPathId = 0;
    cachedPathChangeCount = 0;
    forwardSide.backward = false;
    backwardSide.backward = true;
    meetingNode = nullptr;
    lastTaken = nullptr;
}

void BidirectionalRouter::clear() {
    forwardSide.reset();
    backwardSide.reset();
    resetCalculation();
    previousRouteElements.clear();
}

bool BidirectionalRouter::addStart(const Position& position, double level, double radius, std::int32_t maxEdges,
                                   bool indoor) {
    return forwardSide.addOrigin(position, level, radius, maxEdges, indoor) &&
           backwardSide.addTarget(position, level, radius, maxEdges, indoor);
}

bool BidirectionalRouter::addDestination(const Position& position, double level, double radius,
                                         std::int32_t maxEdges, bool indoor) {
    return forwardSide.addTarget(position, level, radius, maxEdges, indoor) &&
           backwardSide.addOrigin(position, level, radius, maxEdges, indoor);
}

void BidirectionalRouter::start() {
    if (hasResult_) {
        const access::Path& path = resultPath();
        std::vector<access::ElementId> ids;
        ids.reserve(path.elementCount());
        for (const access::PathElement* e = path.elements(); e != path.elementsEnd(); ++e) ids.push_back(e->element);
        previousRouteElements.add(ids);
    }
    // Whatever the last calculation left (a result, no connection, a time-out, new points), the
    // sides start from their points alone.
    forwardSide.restart();
    backwardSide.restart();
    resetCalculation();
    try {
        beginSides();
    } catch (const std::bad_alloc&) {
        fail();
    }
}

void BidirectionalRouter::beginSides() {
    forwardSide.begin();
    if (forwardSide.best != nullptr) {
        // An origin linked straight to a target: the forward side finishes alone.
        while (forwardSide.running) forwardSide.step();
        hasResult_ = true;
        lastTaken = meetingNode = forwardSide.best;
        return;
    }
    backwardSide.begin();
    if (backwardSide.running) return;
    if (backwardSide.best != nullptr) {
        lastTaken = meetingNode = backwardSide.best;
        forwardSide.running = false;
        hasResult_ = true;
    }
}

void BidirectionalRouter::step() {
    cachedPathId = 0;
    cachedPathChangeCount = 0;
    try {
        advanceOneSide();
    } catch (const std::bad_alloc&) {
        fail();
    }
}

void BidirectionalRouter::fail() {
    // Nothing of this calculation is kept as a result; the nodes stay until the next start or clear.
    forwardSide.fail();
    backwardSide.fail();
    hasResult_ = false;
    meetingNode = nullptr;
    lastTaken = nullptr;
}

void BidirectionalRouter::advanceOneSide() {
    const bool forwardActive = forwardSide.isActive();
    const bool backwardActive = backwardSide.isActive();
    if (forwardActive && backwardActive) {
        if (forwardTurns != 0) {
            advance(forwardSide, backwardSide);
            ++forwardTurns;
            if (forwardTurns > kTurnLength || forwardSide.nearestDistance < backwardSide.nearestDistance) {
                backwardTurns = 1;
                forwardTurns = 0;
            }
        } else {
            advance(backwardSide, forwardSide);
            ++backwardTurns;
            if (backwardTurns > kTurnLength || backwardSide.nearestDistance < forwardSide.nearestDistance) {
                forwardTurns = 1;
                backwardTurns = 0;
            }
        }
    } else if (forwardActive) {
        advance(forwardSide, backwardSide);
    } else if (backwardActive) {
        advance(backwardSide, forwardSide);
    } else {
        forwardSide.running = false;
        backwardSide.running = false;
        if (hasResult_) lastTaken = meetingNode;
    }
}

void BidirectionalRouter::takeResult(RouteNode* node, double cost, double estimate) {
    hasResult_ = true;
    bestCost = cost;
    bestEstimate = estimate;
    meetingNode = node;
}

void BidirectionalRouter::advance(ForwardRouter& side, ForwardRouter& other) {
    if (!side.popNext()) return;
    if (side.best != nullptr || other.best != nullptr) {
        if (side.best != nullptr && (!hasResult_ || side.best->cost < bestCost)) {
            takeResult(side.best, side.best->cost, side.best->estimate + topEstimate(other));
        }
        if (other.best != nullptr && (!hasResult_ || other.best->cost < bestCost)) {
            takeResult(other.best, other.best->cost, other.best->estimate + topEstimate(side));
        }
    } else if (!hasResult_ && !other.running) {
        side.running = false;
        return;
    }
    RouteNode* n = side.current;
    lastTaken = n;
    RouteNode* q = other.findNode(n->position);

    const double d = std::sqrt(access::squaredDistance(side.nearestPosition, other.nearestPosition));
    const double z = 1.0 - d / side.initialDistance;
    if (z > progress_) progress_ = std::clamp(z, 0.0, 1.0);

    if (q != nullptr && q->has(kNodeClosed)) {
        const double total = n->cost + q->cost;
        if (hasResult_ && !(total < bestCost)) return;
        // The sides meet: n is not expanded.
        takeResult(n, total, n->estimate + q->estimate);
    } else {
        if (hasResult_) {
            // In this order; the other side's top is read only while that side is active.
            if (!other.isActive()) return;
            if (!(bestCost > n->estimate)) return;
            const double x = other.best != nullptr ? meetingNode->estimate : other.top()->estimate;
            if (bestEstimate < x + n->estimate) return;
        }
        side.expand();
    }
    if (side.open.empty()) side.running = false;
}

int BidirectionalRouter::status() const {
    if (!isIdle()) return statusValue(RouterStatus::running);
    if (hasResult_) return statusValue(RouterStatus::finishedWithResult);
    if (forwardSide.status != 0) return forwardSide.status;
    if (backwardSide.status != 0) return backwardSide.status;
    return statusValue(RouterStatus::noConnectionFound);
}

access::Path& BidirectionalRouter::resultPath() {
    if (cachedPathId != result.id() || cachedPathChangeCount != result.changeCount()) buildResultPath();
    return result;
}

void BidirectionalRouter::collectHalf(ForwardRouter& side, std::vector<access::PathElement>& out) {
    out.clear();
    RouteNode* n = side.findNode(meetingNode->position);
    for (std::size_t walked = 0; n != nullptr && walked < side.visited.size(); ++walked) {
        RouteNode* p = n->predecessor;
        if (n->edge.number != 0) {
            const bool part = n->has(kNodeInsideEdge);
            out.push_back({n->edge, part && p != nullptr ? p->position : Position::invalid,
                           part ? n->position : Position::invalid});
        } else {
            Position from = Position::invalid;
            if (p != nullptr) {
                from = p->position;
            } else {
                side.nearestOrigin(n->position, from);
            }
            out.push_back({access::ElementId{}, from, n->position});
        }
        if (p == nullptr || n->has(kNodeOrigin) || n->position == Position::invalid) break;
        n = p;
    }
}

void BidirectionalRouter::buildResultPath() {
    result.eraseElements();
    if (hasResult_ && meetingNode != nullptr) {
        std::vector<access::PathElement> half;
        // Walked from the meeting node back to a start: in travel order once reversed, and put in
        // front as one block.
        collectHalf(forwardSide, half);
        std::reverse(half.begin(), half.end());
        result.addElements(half, 0);
        collectHalf(backwardSide, half);
        for (const access::PathElement& e : half) result.addElement(e.element, e.from, e.to, true, kAppend);
    }
    cachedPathId = result.id();
    cachedPathChangeCount = result.changeCount();
}

}  // namespace com::kest::quor::routing
