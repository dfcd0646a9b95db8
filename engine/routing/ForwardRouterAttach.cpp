// Attaching the side's points to the road edges found near them: targets are recorded per directed
// edge over which they can be reached, origins place their nodes on the edges at once, and an
// indoor origin places direct legs to indoor targets in its room.
#include <cmath>

#include "engine/routing/ForwardRouter.h"
#include "engine/routing/IndoorRouting.h"
#include "engine/routing/PartialEdgeTrace.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::routing {

using access::Position;

namespace {

// Hands the node to the visited set; a node it did not take goes back to the pool. True when taken.
bool place(ForwardRouter& side, RouteNode* node) {
    if (side.insertOrImprove(*node)) return true;
    side.recycleNode(node);
    return false;
}

// A node over the side's link trace from the predecessor (none for an origin node), in the state.
RouteNode* linkNode(ForwardRouter& side, RouteNode* predecessor, std::uint8_t state) {
    RouteNode* node = side.newNode();
    side.setNodeCost(ElementRef(side.linkTrace), *node, predecessor);
    setNodeStateBits(node->state, state);
    return node;
}

// The node at the position becomes best when there is none or best costs more.
void offerBest(ForwardRouter& side, const Position& at) {
    RouteNode* node = side.findNode(at);
    if (node != nullptr && (side.best == nullptr || side.best->cost > node->cost)) side.best = node;
}

}  // namespace

bool ForwardRouter::attachTargets() {
    double leastLinkCost = -1.0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const RoutePoint& target = targets[i];
        Position nearest = Position::invalid;
        const double n = nearestOrigin(target.position, nearest);
        if (n < initialDistance) {
            initialDistance = n;
            nearestPosition = nearest;
        }
        if (!origins.empty() && !(target.position == Position::invalid)) {
            for (const RoutePoint& origin : origins) {
                if (origin.position == target.position && origin.level == target.level) {
                    dropNotOpenTop();
                    status = statusValue(RouterStatus::equalStartDestination);
                    return false;
                }
            }
        }
        walkCandidates(target, true, leastLinkCost);
    }
    if (targets.empty() || !targetEdges.empty() || targets[0].indoor) {
        // Rises by 1.0 when no link was costed.
        costOffset -= leastLinkCost;
        return true;
    }
    status = statusValue(RouterStatus::noDestinationFound);
    dropNotOpenTop();
    return false;
}

bool ForwardRouter::attachOrigin(const RoutePoint& origin, access::PolylineSearch& edge) {
    ElementRef e(edge);
    if (edgeRejected(e, nullptr)) return false;
    const Position entry = e.firstPosition();
    const Position farEnd = e.lastPosition();
    Position x = entry;
    double dist = 0.0;
    if (origin.indoor) {
        dist = std::sqrt(access::squaredDistance(origin.position, x));
    } else {
        x = Position::invalid;
        dist = edge.nearestPoint(origin.position, x);
    }
    if (x == Position::invalid || dist > origin.radius || x == farEnd) return false;

    // The origin node: open on the edge's entry point, from where the search traverses the edge.
    const bool atEntry = x == entry;
    setLinkTrace(origin.position, x);
    place(*this, linkNode(*this, nullptr, static_cast<std::uint8_t>((atEntry ? kNodeOpen : kNodePlaced) | kNodeOrigin)));
    if (atEntry) return true;

    partialEdgeTrace(partTrace, edge, x, Position::invalid);
    if (partTrace.points.empty()) return false;
    RouteNode* atX = findNode(x);
    if (atX == nullptr) return false;
    // A chain through an open node is left to the search. Bounded: merged nodes may form a cycle
    // under negative costs.
    std::size_t steps = 0;
    for (const RouteNode* n = atX; n != nullptr && steps <= nodeCount(); n = n->predecessor, ++steps) {
        if (n->has(kNodeOpen)) return false;
    }

    RouteNode* n1 = newNode();
    setNodeCost(ElementRef(partTrace), *n1, atX);
    setNodeStateBits(n1->state, kNodeOpen | kNodeInsideEdge);
    place(*this, n1);

    const auto found = targetEdges.find(e.elementId());
    if (found == targetEdges.end()) return true;
    const TargetEdge target = found->second;
    partialEdgeTrace(partTrace, edge, x, target.indoor ? Position::invalid : target.position);
    if (partTrace.points.empty()) return true;
    const Position last = partTrace.points.back();
    if (!(last == farEnd)) {
        RouteNode* n2 = newNode();
        setNodeCost(ElementRef(partTrace), *n2, findNode(x));
        setNodeStateBits(n2->state, kNodePlaced | kNodeInsideEdge);
        place(*this, n2);
    }
    setLinkTrace(last, target.position);
    place(*this, linkNode(*this, findNode(last), kNodePlaced));
    offerBest(*this, target.position);
    return true;
}

void ForwardRouter::attachIndoorOrigins(IndoorContext& room) {
    if (!room.hasRoom()) return;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const RoutePoint& target = targets[i];
        if (target.maxEdges != kIndoorMaxEdges) continue;
        Position via = Position::invalid;
        if (!room.viaPoint(target, via)) continue;
        RouteNode* last = nullptr;
        if (via == Position::invalid) {
            setLinkTrace(room.position, target.position);
            last = linkNode(*this, nullptr, kNodePlaced | kNodeOrigin);
        } else {
            setLinkTrace(room.position, via);
            place(*this, linkNode(*this, nullptr, kNodePlaced | kNodeOrigin));
            setLinkTrace(via, target.position);
            last = linkNode(*this, findNode(via), kNodePlaced);
        }
        if (place(*this, last) && (best == nullptr || best->cost > last->cost)) best = last;
    }
}

}  // namespace com::kest::quor::routing
