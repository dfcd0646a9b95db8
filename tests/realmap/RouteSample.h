#pragma once
// The route sample of the real-map tests and one route through the C interface between two OSM
// nodes, read back as the OSM nodes its walk passes, checked step by step against the ways.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "OsmRoads.h"

namespace com::kest::quor::access {
class Path;
}

namespace realmap {

inline constexpr std::size_t kSamplePairs = 200;
inline constexpr std::uint32_t kSampleSeed = 46;

struct NodePair {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

// Distinct junctions (three or more arcs) of the largest component, drawn with std::mt19937 (its
// output is fixed by the standard) reduced modulo their count.
std::vector<NodePair> samplePairs(const OsmRoads& roads, std::size_t count, std::uint32_t seed);

// Every walking code open to walkers at speed 1 (cost in metres), one-ways ignored; the car codes
// open to cars at speed 1, one-ways kept.
std::string walkingProfile(const OsmRoads& roads);
std::string carProfile(const OsmRoads& roads);

struct EngineRoute {
    bool found = false;
    QUOR_Constant status = nullptr;
    std::vector<std::uint32_t> nodes;  // graph nodes of the walk, repeats dropped
    double length = 0.0;               // the OSM arcs' lengths along the walk
    double mapLength = 0.0;            // the route's elements' lengths as the map stores them
    std::size_t elements = 0;          // path elements, connections included
    double geometry = 0.0;             // great-circle metres along the walk's OSM nodes
    std::string problem;               // the first step no way allows, or a point on no node
};

// The route between the pair's nodes; inspect, when given, sees the result path before it goes.
EngineRoute route(QUOR_Database* database, const OsmRoads& roads, const NodePair& pair, const std::string& profile,
                  bool car, const std::function<void(com::kest::quor::access::Path&, const EngineRoute&)>& inspect = {});

}  // namespace realmap
