#include "engine/routing/ForwardRouter.h"

#include <algorithm>
#include <new>

#include "engine/access/Database.h"
#include "engine/routing/IndoorRouting.h"
#include "engine/routing/PartialEdgeTrace.h"
#include "engine/routing/RouteContext.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::routing {

using access::Position;

namespace {

constexpr double kNoDistance = 1e10;
// The time limit is read at every 128th expansion.
constexpr std::uint32_t kTimeoutCheckMask = 127;

// The first point of least packed distance (strictly less replaces).
double nearestIn(const RoutePointList& points, const Position& position, Position& out) {
    if (points.empty()) return kNoDistance;
    const RoutePoint* nearest = nullptr;
    access::PackedDistance least = 0;
    for (const RoutePoint& point : points) {
        const access::PackedDistance d = access::packedDistanceAdd(access::packedDistanceX(position, point.position),
                                                                   access::packedDistanceY(position, point.position));
        if (nearest == nullptr || d < least) {
            nearest = &point;
            least = d;
        }
    }
    out = nearest->position;
    return access::engineToMeters(access::packedDistanceSqrt(least));
}

}  // namespace

ForwardRouter::ForwardRouter(access::Database& db, RouteContext& routeContext, PreviousRouteElements& previous,
                             base::Stopwatch::Clock clock)
    : context(&routeContext), database(&db), stopwatch(false, clock), previousRouteElements(&previous) {
    scratch = nodePool.acquire();
    reset();
}

ForwardRouter::~ForwardRouter() {
    // The set only unlinks; the pool frees every node.
    open.clear();
    visited.clear();
}

void ForwardRouter::clearSearch() {
    open.clear();
    visited.clear();
    nodePool.release();
    // Made again by the next expansion when the pool has no room now.
    scratch = nullptr;
    try {
        scratch = nodePool.acquire();
    } catch (const std::bad_alloc&) {
    }
    running = false;
    costOffset = 0.0;
    best = nullptr;
    current = nullptr;
    adjacency = nullptr;
}

void ForwardRouter::restart() {
    clearSearch();
    targetEdges.clear();
    status = statusValue(RouterStatus::stopped);
    nearestPosition = Position::invalid;
    initialDistance = kNoDistance;
    nearestDistance = kNoDistance;
    expansions = 0;
}

void ForwardRouter::reset() {
    restart();
    origins.clear();
    targets.clear();
}

namespace {

bool addPoint(ForwardRouter& side, RoutePointList& list, const Position& position, double level, double radius,
              std::int32_t maxEdges, bool indoor) {
    if (side.running) return false;
    RoutePoint point;
    point.position = position;
    point.level = level;
    point.radius = radius;
    point.maxEdges = maxEdges;
    point.indoor = indoor;
    if (maxEdges == kIndoorMaxEdges) {
        if (!snapIndoorPoint(*side.database, point)) return false;
        point.radius = kIndoorRadius;
        point.indoor = true;
    }
    list.add(point);
    return true;
}

}  // namespace

bool ForwardRouter::addOrigin(const Position& position, double level, double radius, std::int32_t maxEdges,
                              bool indoor) {
    return addPoint(*this, origins, position, level, radius, maxEdges, indoor);
}

bool ForwardRouter::addTarget(const Position& position, double level, double radius, std::int32_t maxEdges,
                              bool indoor) {
    return addPoint(*this, targets, position, level, radius, maxEdges, indoor);
}

RouteNode* ForwardRouter::findNode(const Position& position) {
    auto it = visited.find(position, RouteNodePositionLess());
    return it == visited.end() ? nullptr : &*it;
}

double ForwardRouter::nearestOrigin(const Position& position, Position& out) const {
    return nearestIn(origins, position, out);
}

double ForwardRouter::nearestTarget(const Position& position, Position& out) const {
    return nearestIn(targets, position, out);
}

double ForwardRouter::nearestEndpoint(const Position& position, Position& out) const {
    Position origin = out;
    Position target = out;
    const double o = nearestOrigin(position, origin);
    const double t = nearestTarget(position, target);
    if (o < t) {
        out = origin;
        return o;
    }
    out = target;
    return t;
}

void ForwardRouter::finishStatus() {
    if (isActive()) {
        status = statusValue(RouterStatus::running);
    } else if (best != nullptr) {
        status = statusValue(RouterStatus::finishedWithResult);
    } else {
        status = statusValue(RouterStatus::noConnectionFound);
    }
}

void ForwardRouter::dropNotOpenTop() {
    while (!open.empty() && !open.front()->has(kNodeOpen)) {
        std::pop_heap(open.begin(), open.end(), RouteNodeHeapOrder());
        open.pop_back();
    }
    running = !open.empty();
}

bool ForwardRouter::popNext() {
    if (!running) return false;
    RouteNode* next = nullptr;
    while (!open.empty()) {
        RouteNode* n = open.front();
        std::pop_heap(open.begin(), open.end(), RouteNodeHeapOrder());
        open.pop_back();
        if (n->isDead() || n->has(kNodeClosed)) continue;
        // Pruned: it stays in the visited set, open as it was.
        if (best != nullptr && best->estimate + costOffset < n->estimate) continue;
        if (n->has(kNodeOpen)) {
            next = n;
            break;
        }
    }
    if (next == nullptr) {
        running = false;
        return false;
    }
    current = next;
    setNodeStateBits(next->state, kNodeClosed);
    return true;
}

bool ForwardRouter::checkTimeout() {
    if (context->timeout <= 0.0) return true;
    if (stopwatch.elapsed() < context->timeout) return true;
    running = false;
    status = statusValue(RouterStatus::timeoutReached);
    return false;
}

void ForwardRouter::expand() {
    RouteNode* p = current;
    if (p == nullptr) return;
    ++expansions;
    if ((expansions & kTimeoutCheckMask) == 0 && !checkTimeout()) return;
    Position nearest = Position::invalid;
    const double d = nearestEndpoint(p->position, nearest);
    adjacency = context->startAdjacency(p->position, p->edge, p->typeIndex, d);
    if (adjacency == nullptr) return;
    // The search is walked to its end here and read by nothing afterwards: between two steps the
    // context may rebuild it.
    while (adjacency->valid != 0) {
        if (scratch == nullptr) scratch = nodePool.acquire();
        relax(*adjacency, *scratch, *p);
        // Let go of the node before anything can throw: once the visited set has taken it, it is
        // never written again as scratch, even when the pool runs out on the way.
        RouteNode* s = scratch;
        scratch = nullptr;
        scratch = insertOrImprove(*s) ? nodePool.acquire() : s;
        adjacency->nextOrStop();
    }
    adjacency = nullptr;
}

void ForwardRouter::step() {
    try {
        if (popNext()) expand();
    } catch (const std::bad_alloc&) {
        fail();
        return;
    }
    // A side stopped by its time limit keeps that status.
    if (status == statusValue(RouterStatus::timeoutReached)) return;
    finishStatus();
}

void ForwardRouter::fail() {
    running = false;
    adjacency = nullptr;
    status = statusValue(RouterStatus::noConnectionFound);
}

void ForwardRouter::setLinkTrace(const Position& from, const Position& to) {
    linkTrace.reset();
    linkTrace.addPoint(from);
    linkTrace.addPoint(to);
}

void ForwardRouter::pushOpen(RouteNode& node) {
    open.push_back(&node);
    std::push_heap(open.begin(), open.end(), RouteNodeHeapOrder());
}

bool ForwardRouter::relax(access::AdjacencySearch& edge, RouteNode& s, RouteNode& p) {
    s.clearData();
    ElementRef e(edge);
    const Position entry = e.firstPosition();
    // The map index is the third word's low half.
    if (edge.cursor.mapIndex != p.edge.mapIndex() && p.edge.number != 0 && !(entry == p.position)) {
        // Into another map: a free link to the entry point; the edge is taken from there.
        s.state = kNodeLink;
        setLinkTrace(p.position, entry);
        setNodeCost(ElementRef(linkTrace), s, &p);
        setNodeStateBits(s.state, kNodeOpen);
        return true;
    }
    setNodeCost(e, s, &p);
    if (edgeRejected(e, &p)) {
        s.position = Position::invalid;
        return false;
    }
    setNodeStateBits(s.state, kNodeOpen | kNodeWholeEdge);
    Position unused = Position::invalid;
    const double n = nearestTarget(s.position, unused);
    if (n < nearestDistance) {
        nearestDistance = n;
        nearestPosition = s.position;
    }
    const auto found = targetEdges.find(e.elementId());
    if (found == targetEdges.end()) return true;
    const TargetEdge target = found->second;
    const Position farEnd = e.lastPosition();
    partialEdgeTrace(partTrace, edge, Position::invalid, target.indoor ? Position::invalid : target.position);
    if (partTrace.points.empty()) return true;
    const Position x = partTrace.points.back();
    RouteNode* a = nodePool.acquire();
    setNodeCost(ElementRef(partTrace), *a, &p);
    setNodeStateBits(a->state, x == farEnd ? kNodeOpen | kNodeWholeEdge : kNodePlaced | kNodeInsideEdge);
    if (!insertOrImprove(*a)) nodePool.recycle(a);
    RouteNode* b = nodePool.acquire();
    setLinkTrace(x, target.position);
    setNodeCost(ElementRef(linkTrace), *b, findNode(x));
    setNodeStateBits(b->state, kNodePlaced);
    if (!insertOrImprove(*b)) nodePool.recycle(b);
    RouteNode* atTarget = findNode(target.position);
    if (atTarget != nullptr && (best == nullptr || best->cost > atTarget->cost)) best = atTarget;
    // Node a stands at the far end already.
    if (x == farEnd) s.position = Position::invalid;
    return true;
}

bool ForwardRouter::insertOrImprove(RouteNode& s) {
    if (s.position == Position::invalid || s.has(kNodeClosed)) return false;
    RouteNodeSet::insert_commit_data commit;
    auto [at, fresh] = visited.insert_unique_check(s.position, RouteNodePositionLess(), commit);
    RouteNode* q = &s;
    bool taken = true;
    if (fresh) {
        visited.insert_unique_commit(s, commit);
    } else {
        RouteNode& e = *at;
        if (!(e.cost > s.cost)) return false;
        if (e.has(kNodeClosed)) {
            e.takeDataOf(s);
            setNodeStateBits(e.state, kNodeClosed);
            q = &e;
            taken = false;
        } else if (e.has(kNodePlaced)) {
            e.takeDataOf(s);
            q = &e;
            taken = false;
        } else {
            // The open heap may still hold e: it is skipped there as dead.
            e.state = 0;
            const auto hint = visited.erase(at);
            visited.insert_unique(hint, s);
        }
    }
    if (best != nullptr && best->predecessor != nullptr && best->predecessor->position == q->position) {
        best->predecessor = q;
    }
    if (q->has(kNodeOpen)) pushOpen(*q);
    return taken;
}

}  // namespace com::kest::quor::routing
