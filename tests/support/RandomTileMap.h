#pragma once
// Seeded random maps over the tile writer: a random subset of the tile kinds' UseAttribute flags,
// random field widths, trees of up to four levels, areas of one or two closed rings, edges of
// several node records, names in tables of random index widths. Expected values come from the
// writer's model and the map description kept here, never from the engine.
#include <cstdint>
#include <string>

#include "support/MapImageWriter.h"
#include "support/TileWriter.h"

namespace velmo::testsupport {

struct RandomTileMap {
    std::uint32_t seed = 0;
    TileFormat format;
    TileSpec root;
    MapImage image;
    std::vector<unsigned char> bytes;  // the built image; the model is filled by the build
    const TileTreeModel& model() const { return tileSectionOf(image).model(); }
    // For failure messages.
    std::string note() const { return "random tile map seed " + std::to_string(seed); }
};

// The tile kinds' UseAttribute flags (every one the header knows).
const std::vector<std::string>& tileKindFlags();

RandomTileMap randomTileMap(std::uint32_t seed);

// The tile specs of a map in the writer's order (depth first, children 0 to 3), parallel to the
// model's tiles.
std::vector<const TileSpec*> tilesInWritingOrder(const TileSpec& root);

}  // namespace velmo::testsupport
