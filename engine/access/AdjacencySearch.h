#pragma once
// The search over the edges at one node: begun at a node position with the element arrived on, it
// yields the directed edges whose first node in travel direction is the position. Tiles of maps
// that store their edges in cross order are served through the tile's edge index, visiting only
// the candidate elements it gives, largest element number first.
#include <cstdint>

#include "engine/access/PolylineSearch.h"
#include "engine/access/DecodedEdgeTable.h"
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
    // As the plain element step, but the cursor keeps its element while candidates or table visits
    // are left: the next accept seeks the next one. A tile whose table visits are all taken is left.
    bool stepElement() {
        if (table_ != nullptr) {
            const bool stay = visitAt_ < visitEnd_;
            if (!stay && onElement()) cursor.skipRestOfTile = 1;
            return stepElementUnless(stay);
        }
        return stepElementUnless(useIndex && !candidates.empty());
    }
    // The walk's edge step; on a tile served by its decoded edge table, the next visit of the
    // current element starting at the position, the cursor put into the state that reading it
    // leaves.
    bool stepEdge();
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
    // The walk starts again; the candidates and the table visits are dropped.
    void resetWalk() {
        PolylineSearchBase::resetWalk();
        candidates.clear();
        table_ = nullptr;
        visitAt_ = visitEnd_ = elementVisitEnd_ = 0;
    }
    // The decoded edge table serving the current tile, or null.
    const DecodedEdgeTable* table() const { return table_; }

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
    // The current tile's index, attached when the tile has none.
    TileEdgeIndex& tileIndex();
    // On entering a tile: the table that serves this query on it, built when the tile has none
    // yet; null when the walk or the index serves it. A table serves state 1 with tolerance 0 and
    // every test on, which is how searches at a node run.
    const DecodedEdgeTable* servingTable();
    // The current table visit's element into the cursor; false, its visits passed over, when the
    // element fails the element test.
    void takeTableElement();

    // The table serving the current tile; the visits of the position still to take, those of the
    // current element ending at elementVisitEnd_; the record the search stands on.
    const DecodedEdgeTable* table_ = nullptr;
    std::uint32_t visitAt_ = 0;
    std::uint32_t visitEnd_ = 0;
    std::uint32_t elementVisitEnd_ = 0;
    std::uint32_t tableRecord_ = 0;

    // Node keys of the elements read by an extension, before they are merged.
    EdgeIndexEntries pending_;
};

}  // namespace com::kest::quor::access
