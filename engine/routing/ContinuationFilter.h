#pragma once
// The road filter of one (level, band) pair: the roads a search may continue on from a node it
// reached over an edge whose record has that pair, with the adjacency search that offers them.
#include <cstdint>

#include "engine/access/AdjacencySearch.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::routing {

class ContinuationFilter : public RoadFilter {
public:
    ContinuationFilter(std::int32_t filterLevel, double filterBand) : level(filterLevel), band(filterBand) {}

    std::int32_t level;
    double band;
    // Compiled against this filter; replaced with the filter when the profile is applied again.
    access::AdjacencySearch search;
};

}  // namespace com::kest::quor::routing
