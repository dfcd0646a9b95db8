#pragma once
// The one step rule of tile geometry: the side of a tile at a level (the map's BB.BitSize plus the
// tile's depth) is 2^(32 - level), 0xFFFFFFFF at level 0 and nothing above 32.
#include <cstdint>

#include "engine/access/Position.h"

namespace com::kest::quor::access {

// Inline: the tile walks take a step for every child they look at.
inline std::uint32_t tileStep(std::uint32_t level) {
    if (level == 0) return 0xFFFFFFFFu;
    if (level > 32) return 0;
    return static_cast<std::uint32_t>(std::uint64_t{1} << (32 - level));
}
// x + step, wrapping round the globe.
inline std::uint32_t tileStepX(const Position& position, std::uint32_t level) { return position.x + tileStep(level); }
// y + step, held at 0xFFFFFFFF where the sum would pass the top (in 64 bits: a test on the halves
// misses a sum of exactly 2^32 from two odd terms).
inline std::uint32_t tileStepY(const Position& position, std::uint32_t level) {
    const std::uint64_t sum = std::uint64_t{position.y} + tileStep(level);
    return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(sum);
}
// Both coordinates moved by their steps.
inline Position tileStep(const Position& position, std::uint32_t level) {
    return {tileStepX(position, level), tileStepY(position, level)};
}

}  // namespace com::kest::quor::access
