#include "engine/routing/IndoorRouting.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "base/Saturate.h"
#include "engine/access/Database.h"
#include "engine/access/InternedName.h"
#include "engine/base/Config.h"
#include "engine/base/Map.h"
#include "engine/base/MapGroups.h"
#include "engine/base/NamedPools.h"
#include "engine/routing/ElementRef.h"
#include "engine/routing/RoutePoint.h"
#include "engine/routing/SegmentsCross.h"
#include "engine/routing/WordPairLess.h"

namespace com::kest::quor::routing {

using access::Position;

namespace {

// Moves a snapped point takes; 0.8 of it is the clearance a snapped point keeps from its walls.
constexpr double kSnapStep = 2 * indoorTolerance;
constexpr int kSnapMoves = 10;
constexpr double kSnapRadius = 100.0;

const char* levelKey() {
    static const char* const key = access::InternedName(true, "Level").get();
    return key;
}

base::TypeCodeGroup group(const char* name) { return base::Config::parseLine(name); }

// Metres from p to the segment a-b.
double wallDistance(const Position& p, const Position& a, const Position& b) {
    Position foot;
    return access::engineToMeters(access::packedDistanceSqrt(access::nearestPointOnSegment(p, a, b, foot)));
}

// Each ring of the outline without its repeated closing point. A ring ends where its first point
// comes again; one whose first point never returns runs to the end of the outline.
template <typename F>
void forEachRing(const std::vector<Position>& outline, const F& f) {
    std::size_t begin = 0;
    while (begin < outline.size()) {
        std::size_t end = begin + 1;
        while (end < outline.size() && outline[end] != outline[begin]) ++end;
        f(std::span<const Position>(outline.data() + begin, end - begin));
        begin = end + 1;
    }
}

bool sortedContains(const std::vector<Position>& sorted, const Position& p) {
    return std::binary_search(sorted.begin(), sorted.end(), p, WordPairLess());
}

}  // namespace

LevelMapPredicate::LevelMapPredicate(double level) {
    const double floor = level + 0.1;
    // NaN compares false: no floor either.
    hasFloor_ = floor >= 0.0;
    if (hasFloor_) levelText_ = std::to_string(com::kest::base::saturatingCast<std::uint32_t>(floor));
}

bool LevelMapPredicate::accept(const base::Map& map) const {
    if (!hasFloor_) return false;
    const char* value = nullptr;
    if (!base::mapGroupTable().valueOf(&map, levelKey(), base::defaultLocaleName(), &value)) return !rejectUnlevelled;
    return levelText_ == value;
}

bool snapIndoorPoint(access::Database& database, RoutePoint& point) {
    // Lives for this call only, like the filter that points at it.
    const LevelMapPredicate floor(point.level);
    if (!floor.hasFloor()) return false;
    access::ExternFilter filter;
    filter.addTypeCodeOrGroup("osr_space", 0.0);
    filter.mapPredicate = &floor;
    const access::PackedDistance clearance = access::packedSquare(access::metersToEngine(0.8 * kSnapStep));
    access::PolygonSearch search;
    for (int move = 0; move < kSnapMoves; ++move) {
        if (!search.beginOrderedByDistance(database, filter, point.position, kSnapRadius, 0)) return false;
        Position wall;
        if (search.contains(point.position)) {
            if (search.nearestBoundaryPoint(point.position, wall) >= clearance) return true;
            point.position = access::pointAlongSegment(wall, point.position, kSnapStep);
        } else {
            search.nearestPointPacked(point.position, wall);
            point.position = access::pointAlongSegment(wall, point.position, -kSnapStep);
        }
    }
    return false;
}

IndoorContext::IndoorContext(access::Database& db, const RoutePoint& point)
    : database(db), position(point.position), level(point.level), levelPredicate(point.level) {
    const access::ExternFilter rooms = floorFilter("osr_space", false);
    if (!room.beginOrderedByDistance(database, rooms, position, indoorTolerance, 0) || !room.hasElement()) return;
    hasRoom_ = true;
    for (access::AreaPointIterator& it = room.pointIterator(0.0); it.current != Position::invalid; ++it) {
        outline.push_back(it.current);
        if (it.ringStart == Position::invalid) break;
    }
    const access::ExternFilter doors = floorFilter("osr_way_door", true);
    access::PolylineSearch search;
    if (search.begin(database, doors)) {
        do {
            ElementRef edge(search);
            doorPoints.push_back(edge.firstPosition());
            doorPoints.push_back(edge.lastPosition());
            search.next();
        } while (search.valid != 0);
    }
    std::stable_sort(doorPoints.begin(), doorPoints.end(), WordPairLess());
}

IndoorContext::~IndoorContext() {
    for (const std::weak_ptr<IndoorEdgeFilter>& f : filters_) {
        if (std::shared_ptr<IndoorEdgeFilter> held = f.lock()) held->detach();
    }
}

access::ExternFilter IndoorContext::floorFilter(const char* groupName, bool inRoomBox) {
    access::ExternFilter filter;
    filter.addTypeCodeOrGroup(groupName, 0.0);
    if (inRoomBox) filter.setRegion(room.boundingBox());
    filter.mapPredicate = &levelPredicate;
    return filter;
}

bool IndoorContext::isClear(const Position& a, const Position& b) const {
    if (!hasRoom_) return false;
    bool clear = true;
    forEachRing(outline, [&](std::span<const Position> ring) {
        if (!clear || ring.size() < 2) return;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Position& p = ring[i];
            const Position& q = ring[(i + 1) % ring.size()];
            if (!segmentsCross(a, b, p, q)) continue;
            if (wallDistance(a, p, q) > indoorTolerance && wallDistance(b, p, q) > indoorTolerance) {
                clear = false;
                return;
            }
        }
    });
    return clear;
}

bool IndoorContext::isDoorPoint(const Position& p) const { return sortedContains(doorPoints, p); }

void IndoorContext::visibleCorners(std::vector<Position>& out, Position& from) {
    if (from == Position::invalid) from = position;
    const bool own = from == position;
    if (own && visibleCached) {
        out = visibleFromPosition;
        return;
    }
    if (!hasRoom_) return;
    forEachRing(outline, [&](std::span<const Position> ring) {
        const std::size_t n = ring.size();
        if (n < 2) return;
        for (std::size_t i = 0; i < n; ++i) {
            const Position& v = ring[i];
            const Position& p = ring[(i + n - 1) % n];
            const Position& next = ring[(i + 1) % n];
            // The ring turns right at v.
            if (!access::turnAngleExceedsPi(v, p, next)) continue;
            if (!isClear(from, v)) continue;
            // The line of sight only touches the outline at v: both neighbours lie on one side.
            if (!isDoorPoint(v) &&
                access::turnAngleExceedsPi(p, from, v) != access::turnAngleExceedsPi(next, from, v)) {
                continue;
            }
            out.push_back(v);
        }
    });
    std::stable_sort(out.begin(), out.end(), WordPairLess());
    if (own) {
        visibleFromPosition = out;
        visibleCached = true;
    }
}

bool IndoorContext::viaPoint(const RoutePoint& goal, Position& out) {
    if (!hasRoom_ || goal.level != level) return false;
    Position nearest;
    if (room.nearestPoint(goal.position, nearest) > indoorTolerance) return false;
    if (isClear(position, goal.position)) {
        out = Position::invalid;
        return true;
    }
    std::vector<Position> fromHere;
    Position here = position;
    visibleCorners(fromHere, here);
    std::vector<Position> fromGoal;
    Position there = goal.position;
    visibleCorners(fromGoal, there);
    std::vector<Position> common;
    std::set_intersection(fromHere.begin(), fromHere.end(), fromGoal.begin(), fromGoal.end(),
                          std::back_inserter(common), WordPairLess());
    if (common.empty()) return false;
    double best = 1e10;
    for (const Position& c : common) {
        const double sum = std::sqrt(access::squaredDistance(position, c)) + std::sqrt(access::squaredDistance(c, goal.position));
        if (sum < best) {
            best = sum;
            out = c;
        }
    }
    return true;
}

void IndoorContext::collectWays(access::PolylineSearch& search, std::uint8_t direction) {
    auto filter = std::make_shared<IndoorEdgeFilter>(this, direction);
    if (!hasRoom_) return;
    filters_.push_back(filter);
    search.predicate = filter;
    search.begin(database, floorFilter("osr_way", true));
}

IndoorEdgeFilter::IndoorEdgeFilter(IndoorContext* owner, std::uint8_t way) : context(owner), direction(way) {
    Position own = Position::invalid;
    if (context != nullptr) context->visibleCorners(visible, own);
}

IndoorEdgeFilter::~IndoorEdgeFilter() = default;

bool IndoorEdgeFilter::admit() { return context != nullptr && context->hasRoom(); }

bool IndoorEdgeFilter::accept(access::PolylineSearch& search) {
    if (context == nullptr) return false;
    ElementRef edge(search);
    const Position first = edge.firstPosition();
    const Position last = edge.lastPosition();
    const Position& nearEnd = direction == 0 ? first : last;
    const Position& farEnd = direction == 0 ? last : first;
    if (!sortedContains(visible, nearEnd) || sortedContains(visible, farEnd)) return false;
    const Position& from = context->position;
    // An edge whose far end can be seen from the point does not leave the room.
    if (context->isClear(from, farEnd)) return false;
    if (edge.length() > 10 * indoorTolerance) {
        if (context->isClear(from, access::midpoint(nearEnd, farEnd))) return false;
        if (context->isClear(from, access::pointAlongSegment(nearEnd, farEnd, 5 * indoorTolerance))) return false;
    }
    const bool nearDoor = context->isDoorPoint(nearEnd);
    const bool farDoor = context->isDoorPoint(farEnd);
    if (nearDoor && !farDoor) {
        return base::Config::contains(group("osr_way_barrier"), edge.typeCode());
    }
    if (nearDoor && farDoor) {
        return base::Config::contains(group("osr_way_door"), edge.typeCode());
    }
    return true;
}

}  // namespace com::kest::quor::routing
