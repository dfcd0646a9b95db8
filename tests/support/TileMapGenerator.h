#pragma once
// A deterministic large map for benchmarks and tests: about `elements` areas, edges and points of
// interest with all their side lists and names over a full tile tree of a few levels. The area it
// covers, the tree's depth and the mix of kinds are parameters; the writer's model of the tiles and
// their tables stays with it (the per-element models only for small maps: the process allocator's
// pool would not hold them for 10^5 elements). Every tile's presence mask names all types.
#include <cstdint>
#include <string>
#include <vector>

#include "support/MapImageWriter.h"
#include "support/TileWriter.h"

namespace velmo::testsupport {

struct GeneratorOptions {
    std::uint32_t anchorX = 0x40000000u;
    std::uint32_t anchorY = 0x30000000u;
    unsigned bitSize = 10;
    unsigned levels = 3;  // below the root: 1 + 4 + 16 + 64 tiles for 3
    std::uint32_t elements = 100000;
    // Shares of the three kinds.
    unsigned areas = 1;
    unsigned edges = 2;
    unsigned pois = 1;
    unsigned typeCount = 12;
    std::string typeShapes = "Point";  // the shapes every type code declares
    std::uint32_t seed = 17;
    bool elementModels = false;
};

struct GeneratedMap {
    MapImage image;
    std::vector<unsigned char> bytes;
    TileFormat format;
    std::uint32_t elementCount = 0;
    const TileTreeModel& model() const { return tileSectionOf(image).model(); }
};

GeneratedMap generateTileMap(const GeneratorOptions& options = {});

// Leading bytes, the format's header entries, a name section of a text table of `towns` names
// (table 0) and a numeric table of 12-bit entries (table 1), then the tiles. Sets the format's
// name tables to match.
MapImage namedTileMapImage(TileFormat& format, TileSpec root, std::uint32_t towns = 40, bool elementModels = true);

}  // namespace velmo::testsupport
