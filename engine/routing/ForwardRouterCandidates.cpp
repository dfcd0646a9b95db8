// The candidate edges of a route point: the nearest road edges within the point's radius (an
// indoor point's ways instead), each evaluated as the point's attachment until maxEdges have
// succeeded. The first motorway found near the point is a barrier: no straight link from the point
// to an edge may cross it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Region.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/ForwardRouter.h"
#include "engine/routing/IndoorRouting.h"
#include "engine/routing/RouteContext.h"
#include "engine/routing/SegmentsCross.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::routing {

using access::Position;

namespace {

// The property the map header gives the motorway code.
constexpr std::uint32_t kMotorwayProperty = 2;

const char* motorwayCode() {
    static const char* const code = base::TypeCode::lookup(true, "31011010");
    return code;
}

bool hasMotorwayProperty(const char* typeCode) {
    const TypeCodeEntry* entry = TypeCodeEntry::existing(typeCode);
    return entry != nullptr && (entry->properties & kMotorwayProperty) != 0;
}

// The straight link from the point to the candidate's nearest point crosses the barrier. A barrier
// standing on no element (its id was not found) blocks nothing.
bool crossesBarrier(access::MultiPolylineSearch& barrier, const Position& point, access::PolylineSearch& candidate) {
    if (!barrier.hasElement()) return false;
    Position nearest = point;
    candidate.nearestPointWithin(point, nearest, 0xFFFFFFFFu);
    const access::BoundingBoxRegion box(
        Position{std::min(point.x, nearest.x), std::min(point.y, nearest.y)},
        Position{std::max(point.x, nearest.x), std::max(point.y, nearest.y)});
    access::EdgePointIterator& it = barrier.iterator;
    it.begin(2, barrier.cursor.start, 0.0, box);
    if (it.valid == 0) return false;
    Position previous = it.position;
    for (it.advance(); it.valid != 0; it.advance()) {
        if (segmentsCross(point, nearest, previous, it.position)) return true;
        previous = it.position;
    }
    return false;
}

// Puts back the search's predicate when it goes, before the indoor context that may have installed
// its edge test is destroyed.
class PredicateRestore {
public:
    explicit PredicateRestore(access::PolylineSearch& search) : search_(search), before_(search.predicate) {}
    ~PredicateRestore() { search_.predicate = before_; }
    PredicateRestore(const PredicateRestore&) = delete;
    PredicateRestore& operator=(const PredicateRestore&) = delete;

private:
    access::PolylineSearch& search_;
    std::shared_ptr<access::SearchPredicate<access::PolylineSearch>> before_;
};

// A target's evaluation: E is recorded as a way to the target, and the least straight-link cost
// kept, unless the point of E nearest to the target lies beyond its radius or at E's entry point,
// or E may not be traversed.
bool attachTarget(ForwardRouter& side, const RoutePoint& target, access::PolylineSearch& edge, double& leastLinkCost) {
    ElementRef e(edge);
    Position x = Position::invalid;
    double dist = 0.0;
    if (target.indoor) {
        x = e.lastPosition();
        dist = std::sqrt(access::squaredDistance(target.position, x));
    } else {
        dist = edge.nearestPoint(target.position, x);
    }
    // An edge without a segment has no nearest point.
    if (x == Position::invalid || dist > target.radius || x == e.firstPosition() || side.edgeRejected(e, nullptr)) {
        return false;
    }
    side.targetEdges[e.elementId()] = TargetEdge{target.position, target.indoor};
    side.setLinkTrace(x, target.position);
    const double c = side.edgeCost(ElementRef(side.linkTrace));
    if (leastLinkCost < 0.0 || c < leastLinkCost) leastLinkCost = c;
    return true;
}

}  // namespace

void ForwardRouter::walkCandidates(const RoutePoint& point, bool target, double& leastLinkCost) {
    const char* motorway = motorwayCode();
    const TypeCodeEntry* motorwayEntry = TypeCodeEntry::existing(motorway);
    // The profile routes on motorways that the open maps define.
    const bool routesOnMotorways = motorwayEntry != nullptr && motorwayEntry->definitionCount >= 1 &&
                                   context->roadFilter.hasTypeCode(motorway);

    // Destroyed in reverse: the barrier, then the predicate is put back, then the indoor context.
    access::PolylineSearch search;
    std::optional<access::ExternFilter> withMotorways;
    std::optional<IndoorContext> indoor;
    const PredicateRestore restore(search);
    std::unique_ptr<access::MultiPolylineSearch> barrier;
    if (point.maxEdges == kIndoorMaxEdges) {
        indoor.emplace(*database, point);
        if (!target) attachIndoorOrigins(*indoor);
        indoor->collectWays(search, target ? 1 : 0);
    } else if (routesOnMotorways) {
        search.beginOrderedByDistance(*database, context->roadFilter, point.position, point.radius, 0);
    } else {
        // Motorways are looked for all the same: they are the barrier.
        withMotorways.emplace(context->roadFilter);
        withMotorways->addTypeCode(motorway, 0.0);
        search.beginOrderedByDistance(*database, *withMotorways, point.position, point.radius, 0);
    }

    // Compared unsigned: a negative maxEdges sets no limit.
    const auto limit = static_cast<std::uint32_t>(point.maxEdges);
    std::uint32_t attached = 0;
    while (search.valid != 0 && attached < limit) {
        bool evaluate = true;
        if (hasMotorwayProperty(ElementRef(search).typeCode())) {
            if (barrier == nullptr) {
                barrier = std::make_unique<access::MultiPolylineSearch>();
                database->loadFeatureById(access::ElementId{0, search.cursor.current, search.cursor.mapIndex}, *barrier);
            }
            evaluate = routesOnMotorways;
        } else if (barrier != nullptr) {
            evaluate = !crossesBarrier(*barrier, point.position, search);
        }
        if (evaluate) {
            const bool ok = target ? attachTarget(*this, point, search, leastLinkCost) : attachOrigin(point, search);
            if (ok) ++attached;
        }
        search.nextOrStop();
    }
    // Stopped at maxEdges: the tile goes back as when the walk runs out.
    search.stop();
}

}  // namespace com::kest::quor::routing
