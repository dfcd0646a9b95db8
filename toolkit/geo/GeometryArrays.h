#pragma once
// What the geometry algorithms may touch of a typed geometry's three public arrays: the points
// that x, y and kinds all hold, and room for a count of points in all three. The arrays and the
// size are fields anyone may set, so the algorithms never trust size alone.
#include <cstdint>

namespace com::kest::map::tarnel::geo {

class DoubleGeometry;

// The points 0 .. size - 1 that all three arrays hold (0 for a negative size).
std::int32_t readablePoints(const DoubleGeometry& g);

// Grows g by the buffers' growth rule until x, y and kinds each hold n points. OutOfMemoryError,
// before anything changes, for an n past 2^31 - 1.
void ensureRoom(DoubleGeometry& g, std::int64_t n);

}  // namespace com::kest::map::tarnel::geo
