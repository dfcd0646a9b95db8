#pragma once
// Text forms of a map's tile tree for failure messages: as the engine decodes it (through the tile
// cursor) and as the test writer's model has it, in the same layout so the two can be compared.
#include <cstddef>
#include <string>

#include "support/TileWriter.h"

namespace com::kest::quor::base {
class Map;
}

namespace velmo::testsupport {

// Every tile depth first with all kinds decoded; at most maxTiles tiles.
std::string dumpDecodedTiles(com::kest::quor::base::Map& map, std::size_t maxTiles = 64);
std::string dumpTileModel(const TileTreeModel& model, std::size_t maxTiles = 64);

}  // namespace velmo::testsupport
