#pragma once
// The one step rule of tile geometry: the side of a tile at a level (the map's BB.BitSize plus the
// tile's depth) is 2^(32 - level), 0xFFFFFFFF at level 0 and nothing above 32.
#include <cstdint>

#include "engine/access/Position.h"

namespace com::kest::quor::access {

std::uint32_t tileStep(std::uint32_t level);
// x + step, wrapping round the globe.
std::uint32_t tileStepX(const Position& position, std::uint32_t level);
// y + step, held at 0xFFFFFFFF where the sum would pass the top.
std::uint32_t tileStepY(const Position& position, std::uint32_t level);
// Both coordinates moved by their steps.
Position tileStep(const Position& position, std::uint32_t level);

}  // namespace com::kest::quor::access
