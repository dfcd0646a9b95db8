// The geometry queries of the area search over the current area's rings.
#include <algorithm>

#include "engine/access/PolygonSearch.h"

namespace com::kest::quor::access {

namespace {

std::uint32_t absoluteDifference(std::uint32_t u, std::uint32_t v) { return u > v ? u - v : v - u; }

}  // namespace

RayCrossing rayCrossing(const Position& p, const Position& a, const Position& b) {
    if ((a.y > p.y && b.y > p.y) || (a.y < p.y && b.y < p.y)) return RayCrossing::none;
    if (a.x < p.x && b.x < p.x) return RayCrossing::notCounted;
    if (a.x > p.x && b.x > p.x) return RayCrossing::counted;
    if (a.y == p.y) {
        if (b.y == a.y || a.x == p.x) return RayCrossing::none;
        return a.x > p.x ? RayCrossing::counted : RayCrossing::notCounted;
    }
    if (b.y == p.y) {
        if (b.x == p.x) return RayCrossing::none;
        return b.x > p.x ? RayCrossing::counted : RayCrossing::notCounted;
    }
    const Position& l = b.x < a.x ? b : a;
    const Position& r = b.x < a.x ? a : b;
    const std::uint32_t dx = r.x - l.x;
    const std::uint32_t dy = absoluteDifference(r.y, l.y);
    const std::uint32_t dyP = absoluteDifference(p.y, l.y);
    const std::uint32_t dxP = p.x - l.x;
    // Small values multiply exactly in 32 bits; the others as doubles, ties falling as they do.
    const bool counted = dx < 0xFFFFu && dy < 0xFFFFu && dyP < 0xFFFFu && dxP < 0xFFFFu
                             ? dyP * dx >= dxP * dy
                             : static_cast<double>(dyP) * static_cast<double>(dx) >=
                                   static_cast<double>(dxP) * static_cast<double>(dy);
    return counted ? RayCrossing::counted : RayCrossing::notCounted;
}

bool withinSegmentBox(const Position& p, const Position& a, const Position& b) {
    if (a.x != b.x && (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x))) return false;
    if (a.y != b.y && (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y))) return false;
    return true;
}

const BoundingBoxRegion& PolygonSearch::boundingBox() {
    if (box.init() || !hasElement()) return box;
    box.extend(cursor.start);
    cursor.firstNode();
    if (cursor.currentNode == 0) return box;
    if (cursor.nextNodeAddress != 0) {
        // Several nodes: their positions bound the outline well enough.
        for (; cursor.currentNode != 0; cursor.nextNode()) box.extend(cursor.destination);
        return box;
    }
    for (cursor.firstShapePoint(cursor.start); cursor.shape.currentPoint != 0; cursor.nextShapePoint()) {
        box.extend(cursor.shape.point);
    }
    return box;
}

bool PolygonSearch::contains(const Position& p) {
    if (!boundingBox().contains(p)) return false;
    Position ringStart = cursor.start;
    Position prev = ringStart;
    std::uint32_t count = 0;
    cursor.firstNode();
    while (cursor.currentNode != 0) {
        const Position node = cursor.destination;
        if (prev == node || withinSegmentBox(p, prev, node)) {
            Position last = prev;
            for (cursor.firstShapePoint(prev); cursor.shape.currentPoint != 0; cursor.nextShapePoint()) {
                if (rayCrossing(p, last, cursor.shape.point) == RayCrossing::counted) ++count;
                last = cursor.shape.point;
            }
            if (rayCrossing(p, last, node) == RayCrossing::counted) ++count;
        } else if (rayCrossing(p, prev, node) == RayCrossing::counted) {
            ++count;
        }
        cursor.nextNode();
        if (cursor.currentNode != 0 && node == ringStart) {
            // The ring closed: the next node starts the next ring, with no segment into it.
            ringStart = prev = cursor.destination;
            cursor.nextNode();
        } else {
            prev = node;
        }
    }
    return (count & 1u) != 0;
}

namespace {

// Runs f over the outline's segments, every ring's closing one included, leaving out only the
// jump from one ring's closing point to the next ring's start.
template <typename F>
void forEachOutlineSegment(AreaPointIterator& it, const F& f) {
    if (it.current == Position::invalid) return;
    Position previous = it.current;
    Position ringStart = it.ringStart;
    bool jump = false;
    for (++it; it.current != Position::invalid; ++it) {
        if (!jump) f(previous, it.current);
        // The iterator moves its ring start on when the point it gave closed a ring.
        jump = it.ringStart != ringStart;
        ringStart = it.ringStart;
        previous = it.current;
        if (it.ringStart == Position::invalid) break;
    }
}

}  // namespace

double PolygonSearch::nearestPoint(const Position& p, Position& out) {
    if (contains(p)) {
        out = p;
        return 0.0;
    }
    double best = 1e10;
    forEachOutlineSegment(pointIterator(0.0), [&](const Position& a, const Position& b) {
        Position n;
        const double d = engineToMeters(packedDistanceSqrt(nearestPointOnSegment(p, a, b, n)));
        if (d < best) {
            best = d;
            out = n;
        }
    });
    return best;
}

PackedDistance PolygonSearch::nearestBoundaryPoint(const Position& p, Position& out) {
    PackedDistance best = 0xFFFFFFFFu;
    forEachOutlineSegment(pointIterator(0.0), [&](const Position& a, const Position& b) {
        Position n;
        const PackedDistance d = nearestPointOnSegment(p, a, b, n);
        if (d < best) {
            best = d;
            out = n;
        }
    });
    return best;
}

PackedDistance PolygonSearch::nearestPointPacked(const Position& p, Position& out) {
    if (contains(p)) {
        out = p;
        return 0;
    }
    return nearestBoundaryPoint(p, out);
}

Position PolygonSearch::innerPoint() {
    const Position s = cursor.start;
    cursor.firstNode();
    Position v = cursor.currentNode != 0 ? cursor.destination : s;
    if (cursor.currentNode != 0) {
        cursor.firstShapePoint(s);
        if (cursor.shape.currentPoint != 0) v = cursor.shape.point;
    }
    Position m = midpoint(s, v);
    m.y = m.x > s.x ? m.y - 2u : m.y + 2u;
    m.x = m.y > s.y ? m.x + 2u : m.x - 2u;
    return m;
}

}  // namespace com::kest::quor::access
