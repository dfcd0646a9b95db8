// Which edges a side may traverse, what they cost and how the node at their far end enters the
// search.
#include <cmath>

#include "engine/access/Database.h"
#include "engine/routing/ForwardRouter.h"
#include "engine/routing/RouteContext.h"

namespace com::kest::quor::routing {

using access::Position;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kTurnMetres = 30.0;
constexpr double kMajorRoadTurnDegrees = 45.0;
constexpr double kMotorwayTurnDegrees = 110.0;

}  // namespace

Position pointAlongPoints(access::PointIterator& points, double distance) {
    if (points.valid == 0) return Position::invalid;
    Position previous = points.position;
    double sum = 0.0;
    for (points.advance(); points.valid != 0; points.advance()) {
        const Position next = points.position;
        const double length = std::sqrt(access::squaredDistance(previous, next));
        if (sum + length > distance) return access::pointAlongSegment(previous, next, distance - sum);
        sum += length;
        previous = next;
    }
    return previous;
}

double turnAngleAt(access::PolylineSearchBase& pEdge, ElementRef edge, double distance) {
    ElementRef arrival(pEdge);
    const double arrivalLength = arrival.length();
    const Position a = arrivalLength < distance ? arrival.firstPosition()
                                                : pointAlongPoints(arrival.pointIterator(), arrivalLength - distance);
    const Position b = arrival.lastPosition();
    const Position c = edge.length() < distance ? edge.lastPosition() : pointAlongPoints(edge.pointIterator(), distance);
    double angle = access::turnAngle(a, b, c) * kDegreesPerRadian;
    if (angle < 0.0) {
        angle = -angle;
    } else if (angle > 180.0) {
        angle = 360.0 - angle;
    }
    return angle;
}

double ForwardRouter::distanceClass(ElementRef edge) const {
    Position unused = Position::invalid;
    return nearestEndpoint(edge.firstPosition(), unused);
}

bool ForwardRouter::edgeRejected(ElementRef edge, const RouteNode* p) {
    const double d = distanceClass(edge);
    // Copies: a lookup may apply the profile again and replace the records.
    const CostRecord record = context->costRecord(edge.lineTypeIndex(), d);
    const CostRecord arrival = context->costRecord(p != nullptr ? p->typeIndex : 0u, d);
    if (!record.isUsable()) return true;
    const access::PolylineSearchBase* search = edge.search();
    if (record.o && search != nullptr && search->cursor.oneWay != 0) {
        // The backward side walks against the travel direction.
        const bool against = search->direction != 0;
        if (against != backward) return true;
    }
    if (backward || p == nullptr || p->typeIndex == 0) return false;
    double limit = 0.0;
    if (arrival.isMajorRoad != record.isMajorRoad) {
        limit = kMajorRoadTurnDegrees;
    } else if (arrival.isMotorway != record.isMotorway) {
        limit = kMotorwayTurnDegrees;
    } else {
        return false;
    }
    // The database's own search: whoever uses it next positions it again.
    access::PolylineSearch& arrivalEdge = database->polylineSearch;
    access::PolylineSearch::beginAtElement(*database, p->edge, arrivalEdge);
    return arrivalEdge.hasElement() && turnAngleAt(arrivalEdge, edge, kTurnMetres) < limit;
}

double ForwardRouter::edgeCost(ElementRef edge) {
    const double d = distanceClass(edge);
    const CostRecord record = context->costRecord(edge.lineTypeIndex(), d);
    if (!record.isUsable()) return 0.0;
    double cost = edge.length() / record.c + record.t;
    if (previousRouteElements != nullptr && !previousRouteElements->empty()) {
        const access::ElementId id = edge.elementId();
        std::uint32_t n = 0;
        // The backward side traverses the earlier route's edges against their travel direction;
        // a straight link is never counted.
        if (!backward) {
            n = previousRouteElements->count(id);
        } else if (id.number != 0) {
            n = previousRouteElements->count(id.reversed());
        }
        if (n > 0) cost = cost * (n / initialDistance) * context->alternativePenalty * d * 2.0;
    }
    return cost;
}

void ForwardRouter::setNodeCost(ElementRef edge, RouteNode& s, RouteNode* p) {
    s.position = edge.lastPosition();
    s.edge = edge.elementId();
    s.predecessor = p;
    if (s.has(kNodeLink)) {
        s.typeIndex = p != nullptr ? p->typeIndex : 0;
        s.cost = p != nullptr ? p->cost : 0.0;
        s.estimate = p != nullptr ? p->estimate : 0.0;
        setNodeStateBits(s.state, kNodeOpen);
    } else {
        s.typeIndex = edge.lineTypeIndex();
        s.cost = edgeCost(edge) + (p != nullptr ? p->cost : 0.0);
        s.estimate = s.cost + estimate(s.position);
    }
    if (backward) s.typeIndex = 0;
}

double ForwardRouter::estimate(const Position& position) const {
    Position unused = Position::invalid;
    return nearestTarget(position, unused) / context->estimateSpeed();
}

}  // namespace com::kest::quor::routing
