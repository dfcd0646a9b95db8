#pragma once
// One search side of the router: a best-first search over the road edges of a database's open
// maps, from its origins towards its targets (the backward side walks against the travel
// direction), driven from outside one expansion at a time. The search and its life cycle, the
// admission and costs of edges, and the attachment of origins and targets to nearby edges each
// have a source file of their own.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/access/AdjacencySearch.h"
#include "engine/access/ElementId.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Position.h"
#include "engine/base/Stopwatch.h"
#include "engine/routing/EdgeTrace.h"
#include "engine/routing/ElementRef.h"
#include "engine/routing/PreviousRouteElements.h"
#include "engine/routing/RouteNode.h"
#include "engine/routing/RouteNodePool.h"
#include "engine/routing/RoutePoint.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::routing {

class IndoorContext;
class RouteContext;

// The target reachable over a directed edge.
struct TargetEdge {
    access::Position position = access::Position::invalid;
    bool indoor = false;
};

// Open nodes come out in order of least estimate: a before b when a's estimate is greater.
struct RouteNodeHeapOrder {
    bool operator()(const RouteNode* a, const RouteNode* b) const { return a->estimate > b->estimate; }
};

class ForwardRouter {
public:
    // The clock drives the time limit's stopwatch.
    ForwardRouter(access::Database& db, RouteContext& routeContext, PreviousRouteElements& previous,
                  base::Stopwatch::Clock clock = base::Stopwatch::defaultClock);
    ~ForwardRouter();
    ForwardRouter(const ForwardRouter&) = delete;
    ForwardRouter& operator=(const ForwardRouter&) = delete;

    // Life cycle. reset drops the points, restart keeps them; both leave a stopped side.
    void reset();
    void restart();
    // No nodes: the pool is released and a fresh scratch node made.
    void clearSearch();
    // False while running, or for an indoor point (maxEdges 4711) that cannot be resolved.
    bool addOrigin(const access::Position& position, double level, double radius, std::int32_t maxEdges, bool indoor);
    bool addTarget(const access::Position& position, double level, double radius, std::int32_t maxEdges, bool indoor);

    // The search.
    void begin();
    bool popNext();
    void expand();
    // popNext and expand, then the status; a step the pool cannot hold fails the side.
    void step();
    // The side stops with no connection found: the pool ran out during a step. Its nodes stay as
    // they are until the next restart.
    void fail();
    bool isActive() const { return running && !open.empty(); }
    RouteNode* findNode(const access::Position& position);
    // Metres to the nearest point of the list by the packed approximation; 1e10 with out untouched
    // for an empty list.
    double nearestOrigin(const access::Position& position, access::Position& out) const;
    double nearestTarget(const access::Position& position, access::Position& out) const;
    // The origin when strictly nearer than the nearest target, else the target.
    double nearestEndpoint(const access::Position& position, access::Position& out) const;
    // The node of least estimate in open, or null.
    RouteNode* top() const { return open.empty() ? nullptr : open.front(); }

    // One edge of the expansion of p into s: false when the edge is rejected (s's position is
    // then invalid).
    bool relax(access::AdjacencySearch& edge, RouteNode& s, RouteNode& p);
    // True when the visited set now owns s; false when s was refused or merged into the node at
    // its position, so the caller may use s again.
    bool insertOrImprove(RouteNode& s);
    // False, with status 7, once the time limit has passed.
    bool checkTimeout();
    // Dead and not-open nodes come off the top of open; running is then whether open holds any.
    void dropNotOpenTop();

    // Admission and costs.
    bool edgeRejected(ElementRef edge, const RouteNode* p);
    double edgeCost(ElementRef edge);
    void setNodeCost(ElementRef edge, RouteNode& s, RouteNode* p);
    double estimate(const access::Position& position) const;
    // The distance class of an edge: metres from its entry point to the nearest origin or target.
    double distanceClass(ElementRef edge) const;

    // Attachment of the points to the road edges.
    bool attachTargets();
    bool attachOrigin(const RoutePoint& origin, access::PolylineSearch& edge);
    void attachIndoorOrigins(IndoorContext& context);
    // The candidate edges of a point, evaluated as a target's (leastLinkCost takes the least
    // straight-link cost) or as an origin's, up to the point's maxEdges.
    void walkCandidates(const RoutePoint& point, bool target, double& leastLinkCost);

    // Nodes for attachment: fresh ones, and those insertOrImprove did not take given back.
    RouteNode* newNode() { return nodePool.acquire(); }
    void recycleNode(RouteNode* node) { nodePool.recycle(node); }
    // As many steps as the side has nodes: no predecessor chain is longer unless it is a cycle.
    std::size_t nodeCount() const { return nodePool.size(); }

    // Declared before the nodes' containers, so it outlives them.
    RouteNodePool nodePool;

    RouteNodeSet visited;
    std::vector<RouteNode*> open;
    double costOffset = 0.0;
    RouteNode* scratch = nullptr;
    RouteNode* best = nullptr;
    RouteNode* current = nullptr;
    bool running = false;
    double initialDistance = 1e10;
    double nearestDistance = 1e10;
    RouteContext* context;
    access::Database* database;
    access::AdjacencySearch* adjacency = nullptr;
    RoutePointList origins;
    RoutePointList targets;
    std::map<access::ElementId, TargetEdge, access::ElementIdLess> targetEdges;
    std::int32_t status = 1;
    std::uint32_t expansions = 0;
    access::Position nearestPosition = access::Position::invalid;
    base::Stopwatch stopwatch;
    PreviousRouteElements* previousRouteElements;
    bool backward = false;

    // linkTrace becomes the straight link between the two positions, built from scratch.
    void setLinkTrace(const access::Position& from, const access::Position& to);

    // Traces the side builds from scratch (straight links) and from parts of edges.
    EdgeTrace linkTrace;
    EdgeTrace partTrace;

private:
    // The node becomes open and goes onto the heap.
    void pushOpen(RouteNode& node);
    // The status after begin and each step: running, finished with a target reached, or exhausted.
    void finishStatus();
};

// Degrees from 0 (turning back) to 180 (straight on) between the edge pEdge's search stands on
// and the edge, each measured over the given metres from their junction.
double turnAngleAt(access::PolylineSearchBase& pEdge, ElementRef edge, double distance);

// The point the metres along the iterator's points in traversal order: the last point past the
// end, the invalid position without any point.
access::Position pointAlongPoints(access::PointIterator& points, double distance);

}  // namespace com::kest::quor::routing
