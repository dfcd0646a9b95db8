#pragma once
// The part of a map edge between two points, as the router walks it: from the edge's point
// nearest to a (its entry point when a is invalid) to its point nearest to b (its far end when b
// is invalid or the far end), in the direction the search visits the edge.
#include "engine/access/PolylineSearch.h"
#include "engine/access/Position.h"
#include "engine/routing/EdgeTrace.h"

namespace com::kest::quor::routing {

// The trace takes the edge's directed id, type code and line-type index. It stays empty when the
// part has no length to run: the start is the far end, or the end lies behind the start in
// traversal order. Equal start and end give the start twice.
void partialEdgeTrace(EdgeTrace& trace, access::PolylineSearchBase& edge, const access::Position& a,
                      const access::Position& b);

}  // namespace com::kest::quor::routing
