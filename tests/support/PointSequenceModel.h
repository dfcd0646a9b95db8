#pragma once
// What the point iterators must hand out for an element of a written map, derived from the writer's
// model with the id rules alone: node k of an element (the start is node 0) has id k x stride and
// the shape points before it the ids after the previous node's; a ring's closing node carries the
// ring's first id; a single edge record runs from id 0 to 0x7FFFFFFF, backward as 0x7FFFFFFF - id.
// Without thinning and clipping; knows nothing of the engine.
#include <cstdint>
#include <optional>
#include <vector>

#include "support/TileWriter.h"

namespace velmo::testsupport {

struct ModelPoint {
    TilePoint at;
    std::uint32_t id = 0;
    friend bool operator==(const ModelPoint&, const ModelPoint&) = default;
};

struct PointSequence {
    std::vector<ModelPoint> points;
    // Set when a shape point's id reaches the next node's id: the walk fails there.
    bool overflow = false;
};

// An element's geometry as the tile holds it: the start as a cursor reports it (all ones for an
// absent coordinate) and every node and shape point moved along with it; no nodes when the map
// does not store the node lists, no points for a node without a stored point list.
struct ElementGeometry {
    TilePoint start;
    std::vector<TilePoint> nodes;
    std::vector<std::vector<TilePoint>> points;
    // The id distance between nodes: from the tile's count of node records.
    std::uint32_t stride = 0;
};

ElementGeometry areaGeometry(const TileFormat& f, const TileModel& t, const ElementModel& e);
ElementGeometry edgeGeometry(const TileFormat& f, const TileModel& t, const ElementModel& e);

// 2^(30 - floor(log2(n + 1))), at least 1; 2^31 for n = 0xFFFFFFFF.
std::uint32_t modelStride(std::uint32_t nodeRecords);

// Node record k of an edge, from the position before it to its destination.
PointSequence edgeRecordSequence(const ElementGeometry& g, std::size_t k, bool backward);
// All node records of an edge, part after part.
PointSequence wholeEdgeSequence(const ElementGeometry& g);
// An area's rings, every point; or one position per ring.
PointSequence areaSequence(const ElementGeometry& g, bool ringStartsOnly);

}  // namespace velmo::testsupport
