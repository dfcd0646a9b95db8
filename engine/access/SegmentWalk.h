#pragma once
// The queries over the segments of a line's point walk that the edge and the composed-edge
// searches share: the walk itself, nearest points, the side of a position and the middle.
#include <cstdint>

#include "engine/access/PointIterator.h"
#include "engine/access/Position.h"

namespace com::kest::quor::access {

// Sides of a line, as the C interface numbers them.
inline constexpr std::uint8_t kSideNone = 1;
inline constexpr std::uint8_t kSideLeft = 2;
inline constexpr std::uint8_t kSideRight = 3;

// Two consecutive points of a walk with their point indexes.
struct Segment {
    Position a;
    Position b;
    std::int32_t aIndex = 0;
    std::int32_t bIndex = 0;
};

// Runs f over each segment of the walk, which stands on its first point; never steps past its end.
template <typename F>
void forEachSegment(EdgePointIterator& it, const F& f) {
    if (it.valid == 0) return;
    Segment s;
    s.b = it.position;
    s.bIndex = it.index;
    for (it.advance(); it.valid != 0; it.advance()) {
        s.a = s.b;
        s.aIndex = s.bIndex;
        s.b = it.position;
        s.bIndex = it.index;
        f(s);
    }
}

// The approximate distance in engine units: the root of the packed sum of both axes.
inline std::uint32_t approximateDistance(const Position& a, const Position& b) {
    return packedDistanceSqrt(packedDistanceAdd(packedDistanceX(a, b), packedDistanceY(a, b)));
}

// The metres (of the approximate measure) to the nearest point of the walk, written to out with
// the index of the segment end it lies at or before; 1e10 and out untouched without a segment.
double nearestOnSegments(EdgePointIterator& it, const Position& p, Position& out, std::int32_t& index);
// The packed distance to the nearest point, out untouched and all ones without a segment.
PackedDistance nearestPackedOnSegments(EdgePointIterator& it, const Position& p, Position& out);
// The side by the nearest segment; nearest to a shared vertex, by the turn there.
std::uint8_t sideOfSegments(EdgePointIterator& it, const Position& p);
// The middle of the segment where the run of approximate lengths first reaches half the total;
// fallback when the total is 0 or no segment reaches it. Sums and products in 64 bits.
Position midPointOfSegments(EdgePointIterator& it, std::uint64_t total, const Position& fallback);

}  // namespace com::kest::quor::access
