#pragma once
// The road graph of a RoadMapBuilder model as a compressed-sparse-row copy, forward and reversed,
// and a plain Dijkstra over it: the reference the router's searches are checked and measured
// against. Built from the builder's model only, never from the engine.
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "support/RoadMapBuilder.h"

namespace velmo::testsupport {

// One direction's directed edges, grouped by their first node.
struct CsrArcs {
    struct Arc {
        std::uint32_t to = 0;
        std::uint32_t type = 0;  // into CsrRoadGraph::typeCodes
        double length = 0.0;     // decoded, metres
    };
    std::vector<std::uint32_t> offsets;  // node count + 1
    std::vector<Arc> arcs;
};

struct CsrRoadGraph {
    std::vector<TilePoint> positions;  // per node
    std::vector<std::string> typeCodes;
    CsrArcs forward;   // in travel direction, one-way elements only in their own
    CsrArcs reversed;  // every arc turned round
    // Node indexes of a builder model by name (empty for a grid).
    std::map<std::string, std::uint32_t> index;

    static CsrRoadGraph fromModel(const RoadMapModel& model);
    // Node (i, j) of the grid is i + j * columns.
    static CsrRoadGraph fromGrid(const LargeRoadGrid& grid);
    std::uint32_t node(const std::string& name) const { return index.at(name); }
    std::size_t nodeCount() const { return positions.size(); }
};

struct DijkstraResult {
    static constexpr double kUnreached = std::numeric_limits<double>::infinity();
    std::vector<double> distance;  // kUnreached where the source does not lead
    std::size_t settled = 0;
};

// Costs are length / speedByType[arc.type]; a binary heap with lazy deletion.
DijkstraResult plainDijkstra(const CsrArcs& arcs, std::uint32_t source, const std::vector<double>& speedByType);

}  // namespace velmo::testsupport

namespace velmo::testsupport {

struct BidirectionalResult {
    double cost = DijkstraResult::kUnreached;
    std::size_t settled = 0;  // both searches together
};

// Dijkstra from the source over the forward arcs and from the target over the reversed ones, one
// binary heap each, the smaller top first; it stops once the two tops together reach the best
// meeting cost found.
BidirectionalResult bidirectionalDijkstra(const CsrRoadGraph& graph, std::uint32_t source, std::uint32_t target,
                                          const std::vector<double>& speedByType);

}  // namespace velmo::testsupport
