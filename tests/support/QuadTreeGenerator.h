#pragma once
// Tile quadtrees for the walk tests and benchmarks, over the test map writer's tile component: a
// full or partial tree of a few levels whose tiles carry presence bits and own types only (no
// element records), named by their path ("r" the root, then one digit 0 to 3 per child), and a
// corrupt chain far deeper than a map can hold. The tree stays in memory with the writer's model
// of every tile: bit address, own-data end, subtree end, corners, depth and types.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/MapImageWriter.h"
#include "support/TileWriter.h"

namespace velmo::testsupport {

struct QuadTreeOptions {
    unsigned levels = 3;  // depth of the deepest tiles; the root has depth 0
    unsigned bitSize = 8;
    unsigned coordinateX = 16;
    unsigned coordinateY = 16;
    std::uint32_t anchorX = 0x40000000u;
    std::uint32_t anchorY = 0x20000000u;
    unsigned typeCount = 4;
    // Which tiles of the full tree exist (a tile's parent must); default every one.
    std::function<bool(const std::string& name)> exists;
    // A tile's own types (local type numbers); default none.
    std::function<std::vector<unsigned>(const std::string& name)> ownTypes;
    // Added to the header after the format's entries.
    std::vector<std::pair<std::string, std::string>> extraEntries;
};

struct QuadTile {
    std::string name;
    int depth = 0;
    int parent = -1;
    std::array<int, 4> children{-1, -1, -1, -1};
    std::vector<unsigned> ownTypes;  // ascending
    std::vector<bool> presence;      // per type: in the tile's subtree
    // From the writer's model.
    std::uint64_t address = 0;
    std::uint64_t ownDataEnd = 0;
    std::uint64_t subtreeEnd = 0;
    TilePoint lower;
    TilePoint upper;
};

struct QuadTree {
    TileFormat format;
    MapImage image;
    std::vector<unsigned char> bytes;
    std::vector<QuadTile> tiles;  // depth first, children 0 to 3, the root first

    // The tile's index; throws for a name the tree does not have.
    int indexOf(const std::string& name) const;
    const QuadTile& operator[](const std::string& name) const { return tiles[static_cast<std::size_t>(indexOf(name))]; }
    // The tile whose own data holds bit p, or -1.
    int tileAt(std::uint64_t p) const;
};

QuadTree generateQuadTree(const QuadTreeOptions& options);

// The corrupt variant: a chain of `levels` expanded tiles, each with four children (child 0 goes
// on), every tile with every type present and own.
QuadTree chainQuadTree(unsigned levels = 40, unsigned bitSize = 8, unsigned typeCount = 2);

}  // namespace velmo::testsupport
