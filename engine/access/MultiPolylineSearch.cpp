#include "engine/access/MultiPolylineSearch.h"

#include <numbers>

#include "engine/access/SearchSteps.h"

namespace com::kest::quor::access {

bool MultiPolylineSearch::nextAccepted() {
    return nextAcceptedElement(*this, !cursor.valid() || cursor.current == 0, [this] {
        box = BoundingBoxRegion();
        marker = -1;
        markNamesStale(names);
    });
}

namespace {

// Runs f over each segment (previous point, point) of the walk.
template <typename F>
void forEachSegment(EdgePointIterator& it, const F& f) {
    if (it.valid == 0) return;
    Position previous = it.position;
    for (it.advance(); it.valid != 0; it.advance()) {
        f(previous, it.position);
        previous = it.position;
    }
}

}  // namespace

std::uint64_t MultiPolylineSearch::length() {
    std::uint64_t sum = 0;
    forEachSegment(pointIterator(0.0), [&](const Position& a, const Position& b) {
        sum += packedDistanceSqrt(packedDistanceAdd(packedDistanceX(a, b), packedDistanceY(a, b)));
    });
    return sum;
}

PackedDistance MultiPolylineSearch::nearestPointPacked(const Position& p, Position& out) {
    PackedDistance best = 0xFFFFFFFFu;
    forEachSegment(pointIterator(0.0), [&](const Position& a, const Position& b) {
        Position q;
        const PackedDistance d = nearestPointOnSegment(p, a, b, q);
        if (d < best) {
            best = d;
            out = q;
        }
    });
    return best;
}

std::int32_t MultiPolylineSearch::sideOf(const Position& p) {
    constexpr std::int32_t kNone = 1;
    constexpr std::int32_t kLeft = 2;
    constexpr std::int32_t kRight = 3;
    std::int32_t side = kNone;
    PackedDistance best = 0xFFFFFFFFu;
    Position previousStart = Position::invalid;
    Position previousNearest = Position::invalid;
    bool first = true;
    forEachSegment(pointIterator(0.0), [&](const Position& a, const Position& b) {
        Position q;
        const PackedDistance d = nearestPointOnSegment(p, a, b, q);
        if (d < best) {
            best = d;
            side = turnAngle(a, b, p) < std::numbers::pi ? kRight : kLeft;
        } else if (!first && d == best && q == previousNearest) {
            // The shared vertex: the outer side of the turn there.
            side = turnAngle(previousStart, a, b) < std::numbers::pi ? kLeft : kRight;
        }
        first = false;
        previousStart = a;
        previousNearest = q;
    });
    return side;
}

const BoundingBoxRegion& MultiPolylineSearch::boundingBox() {
    if (!box.isEmpty()) return box;
    if (cursor.bbNumber == -1) {
        box.extend(cursor.start);
        for (cursor.firstNode(); cursor.currentNode != 0; cursor.nextNode()) box.extend(cursor.destination);
    } else {
        cursor.readBoundingBox();
        box.extend(cursor.boxMin);
        box.extend(cursor.boxMax);
    }
    return box;
}

}  // namespace com::kest::quor::access
