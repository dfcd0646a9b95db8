#pragma once
// The search over the edges at one node: begun at a node position with the element arrived on, it
// yields the directed edges whose first node in travel direction is the position. Tiles of maps
// that store their edges in cross order are served through the tile's edge index, visiting only
// the candidate elements it gives, largest element number first.
#include <cstdint>

#include "engine/access/PolylineSearch.h"
#include "engine/access/SearchSteps.h"
#include "engine/access/TileEdgeIndex.h"

namespace com::kest::quor::access {

class AdjacencySearch : public PolylineSearchBase, public SearchCore<AdjacencySearch> {
public:
    static constexpr std::uint8_t kShapeMask = shapeLine;
    static constexpr bool kRingShaped = false;
    // Only tiles with more edge node records than this are served through an index.
    static constexpr std::uint32_t kIndexedRecords = 10;

    // State 1 at the position and element with the exclude-reverse flag, the filter compiled with
    // the line mask unless still compiled for the database, then an unordered restart. True when
    // the search stands on a first edge.
    bool beginAt(const Database& database, const Position& position, const ElementId& element, bool excludeReverse,
                 const ExternFilter& filter);

    bool advance() { return advanceEdgeWalk(*this); }
    // As the plain element step, but the cursor keeps its element while candidates are left: the
    // next accept seeks the next one.
    bool stepElement() { return stepElementUnless(useIndex && !candidates.empty()); }
    // The element test; on entering a tile it decides whether the index serves it, and through the
    // index it moves the cursor to the next candidate.
    bool acceptElement();
    // The edge search's test of the current directed edge: in state 1 its first node in travel
    // direction lies at the position.
    bool acceptEdge();
    // What the edge test asks of the walk beyond its fields.
    void markNamesStale() { access::markNamesStale(names); }
    bool namesPass(const MapFilter& filter) { return namesMatchRestriction(filter); }
    const BoundingBoxRegion& pointBox() { return boundingBox(); }
    // Makes the current tile's index cover the query and takes its candidates.
    void updateEdgeIndex();
    // The walk starts again; the candidates are dropped.
    void resetWalk() {
        PolylineSearchBase::resetWalk();
        candidates.clear();
    }

    // The current element's id with its directed edge number: the node record's address rounded
    // up to even, plus 1 against the edge's direction.
    ElementId advanceId();
    // The id of the opposite direction.
    ElementId reverseId() const;

    // The current tile's candidate elements still to visit, by element number, the largest last.
    EdgeIndexEntries candidates;
    // The current tile is served through its index.
    bool useIndex = false;
    // The current tile's edge node records.
    std::uint32_t edgeRecords = 0;
    DistanceQueue<AdjacencySearch> distanceQueue;

private:
    // The adjacency search is begun at a node only.
    using SearchCore<AdjacencySearch>::begin;
    using SearchCore<AdjacencySearch>::beginOrderedByDistance;

    // Indexes elements from the first not yet indexed on, until one's band no longer reaches lower.
    void extend(TileEdgeIndex& index, std::uint32_t lower);

    // Node keys of the elements read by an extension, before they are merged.
    EdgeIndexEntries pending_;
};

}  // namespace com::kest::quor::access
