#pragma once
// The place of one tile in a map's tile tree: its corners, depth, map, first bit and the end of its
// subtree.
#include <cstdint>

#include "engine/access/Region.h"

namespace com::kest::quor::base {
class Map;
}

namespace com::kest::quor::access {

// BB.BitSize + depth, held at 64 (every level above 32 has the same empty step); a negative depth
// counts as 0.
inline std::uint32_t tileLevel(std::uint32_t bitSize, std::int32_t depth) {
    const std::uint64_t level = std::uint64_t{bitSize} + static_cast<std::uint32_t>(depth < 0 ? 0 : depth);
    return level > 64 ? 64 : static_cast<std::uint32_t>(level);
}
std::uint32_t tileLevel(const base::Map& map, std::int32_t depth);

struct TilePosition {
    // Lower corner min, upper corner max; invalid in a fresh position.
    BoundingBoxRegion box;
    std::int32_t depth = 0;
    base::Map* map = nullptr;
    std::uint32_t address = 0;
    std::uint32_t subtreeEnd = 0;

    // The map's root tile: the anchor and one step of the map's level, at the bit after the
    // header's end mark, its subtree reaching to the end of the map's data (addresses are 32-bit).
    void setRoot(base::Map& root);
};

}  // namespace com::kest::quor::access
