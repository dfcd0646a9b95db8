#pragma once
// A dense tile of edges for the adjacency search: a few dozen edge elements of one to three edge
// records on a grid of node positions, so that most positions are shared by several elements,
// written in cross order; some are one-way. With the model's helpers for the tile centre, each
// element's node positions and its cross extent.
#include <cstdint>
#include <vector>

#include "TileWriter.h"

namespace velmo::testsupport {

// count elements of type 0 on a 6 x 6 grid (coordinate units of a root tile of 20-bit
// coordinates), element i one-way when i % 4 == 1; the tile is written in cross order.
TileSpec denseEdgeTile(unsigned count);

// The middle of the modelled tile.
TilePoint tileCentreOf(const TileModel& tile);
// The element's start followed by each record's end.
std::vector<TilePoint> nodePositions(const ElementModel& element);
// The cross extent of the element's node positions around the tile's centre (the tile stores no
// edge boxes for these elements).
std::uint32_t elementExtent(const TileModel& tile, const ElementModel& element);

}  // namespace velmo::testsupport
