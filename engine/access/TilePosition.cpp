#include "engine/access/TilePosition.h"

#include "engine/access/TileStep.h"
#include "engine/base/Map.h"

namespace com::kest::quor::access {

std::uint32_t tileLevel(const base::Map& map, std::int32_t depth) { return tileLevel(map.header().bitSize, depth); }

void TilePosition::setRoot(base::Map& root) {
    const Position lower = root.anchor();
    box = BoundingBoxRegion::withCorners(true, lower, tileStep(lower, tileLevel(root, 0)));
    depth = 0;
    map = &root;
    address = root.reader().headerEnd() + 1;
    const std::uint64_t end = root.dataEndBit();
    subtreeEnd = end > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(end);
}

}  // namespace com::kest::quor::access
