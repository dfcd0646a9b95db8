#pragma once
// The check that a range of points lies inside a buffer's two arrays, made before any point is
// read or written: the runtime's arrays do not check their indexes.
#include <cstdint>

namespace com::kest::map::tarnel::geo {

class DoublePointBuffer;

// ArrayIndexOutOfBoundsException for a negative start or a range start .. start + count - 1 that
// passes the end of either array; a count of 0 or less passes from any start >= 0.
void checkPointRange(const DoublePointBuffer& buffer, std::int32_t start, std::int32_t count);

}  // namespace com::kest::map::tarnel::geo
