#include "engine/access/SegmentWalk.h"

#include <numbers>

namespace com::kest::quor::access {

double nearestOnSegments(EdgePointIterator& it, const Position& p, Position& out, std::int32_t& index) {
    double best = 1e10;
    index = it.index;
    forEachSegment(it, [&](const Segment& s) {
        Position n;
        const double d = engineToMeters(packedDistanceSqrt(nearestPointOnSegment(p, s.a, s.b, n)));
        if (d < best) {
            best = d;
            out = n;
            index = n == s.a ? s.aIndex : s.bIndex;
        }
    });
    return best;
}

PackedDistance nearestPackedOnSegments(EdgePointIterator& it, const Position& p, Position& out) {
    PackedDistance best = 0xFFFFFFFFu;
    forEachSegment(it, [&](const Segment& s) {
        Position n;
        const PackedDistance d = nearestPointOnSegment(p, s.a, s.b, n);
        if (d < best) {
            best = d;
            out = n;
        }
    });
    return best;
}

std::uint8_t sideOfSegments(EdgePointIterator& it, const Position& p) {
    std::uint8_t side = kSideNone;
    PackedDistance best = 0xFFFFFFFFu;
    Position previousStart = Position::invalid;
    Position previousNearest = Position::invalid;
    bool first = true;
    forEachSegment(it, [&](const Segment& s) {
        Position n;
        const PackedDistance d = nearestPointOnSegment(p, s.a, s.b, n);
        if (d < best) {
            best = d;
            side = turnAngle(s.a, s.b, p) < std::numbers::pi ? kSideRight : kSideLeft;
        } else if (!first && d == best && n == previousNearest) {
            // Nearest to the vertex both segments share: the turn there decides.
            side = turnAngle(previousStart, s.a, s.b) < std::numbers::pi ? kSideLeft : kSideRight;
        }
        first = false;
        previousStart = s.a;
        previousNearest = n;
    });
    return side;
}

Position midPointOfSegments(EdgePointIterator& it, std::uint64_t total, const Position& fallback) {
    if (total == 0) return fallback;
    Position result = fallback;
    bool found = false;
    std::uint64_t run = 0;
    forEachSegment(it, [&](const Segment& s) {
        if (found) return;
        run += approximateDistance(s.a, s.b);
        if (run * 100u / total >= 50u) {
            result = midpoint(s.a, s.b);
            found = true;
        }
    });
    return result;
}

}  // namespace com::kest::quor::access
