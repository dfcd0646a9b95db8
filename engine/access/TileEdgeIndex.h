#pragma once
// The adjacency search's index of a cross-ordered edge tile: the node positions of the tile's first
// elements by their cross distance from the tile centre, built only as far into the cross order as
// the queries so far needed, and kept on the tile's cache node for every later search on it.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/Position.h"
#include "engine/access/DecodedEdgeTable.h"
#include "engine/access/Region.h"
#include "engine/access/TileAttachment.h"

namespace com::kest::quor::access {

class TileCursor;

// A node position's key (its cross distance from the band centre) and its element's number. In a
// tagged index the element's top bits hold the node's tag (see TileEdgeIndex::tagOf); collected
// entries carry the plain element number.
struct EdgeIndexEntry {
    std::uint32_t key = 0;
    std::uint32_t element = 0;
};

// The edge-box and name-list counters as they stood before an element.
struct EdgeSeekEntry {
    std::uint32_t boxes = 0;
    std::uint32_t nameLists = 0;
};

using EdgeIndexEntries = com::kest::base::KVector<EdgeIndexEntry>;

class TileEdgeIndex : public TileAttachment {
public:
    // Element numbers below this leave room for a node tag in an entry.
    static constexpr std::uint32_t kTaggedElements = 1u << 20;

    // Centred on the cursor's tile with the tile side as width; nothing indexed. Tagged when the
    // tile has fewer than kTaggedElements edge elements.
    explicit TileEdgeIndex(const TileCursor& cursor, std::uint32_t elements = 0);
    ~TileEdgeIndex() override;
    TileEdgeIndex(const TileEdgeIndex&) = delete;
    TileEdgeIndex& operator=(const TileEdgeIndex&) = delete;

    // An accounting figure like the cache's bytes per node: 8 per entry of both arrays, plus 64;
    // and the bytes of the tile's decoded edge table.
    std::uint32_t byteSize() const override;

    // Sorts the pending pairs largest key first and merges them into the sorted entries; the
    // pending list is emptied.
    void merge(EdgeIndexEntries& pending);
    // Appends the sorted entries whose key lies in the window of c with tolerance t: from c - t
    // (0 below) to c - t + 2t, in 64 bits, the top held at 0xFFFFFFFF. Then sorts what was added by
    // element number and keeps one entry per element. With a node position at, a tagged index
    // leaves out the entries whose tag shows their node lies farther than t from it on an axis
    // (the edge test's measure): the key window alone holds every node on a whole ring around the
    // centre, and an element with no node that near yields no edge at the position.
    void collect(std::uint32_t c, std::uint32_t t, EdgeIndexEntries& out, const Position* at = nullptr) const;
    // The entry of a node of element e.
    EdgeIndexEntry entryFor(const Position& node, std::uint32_t e) const;

    // A node's tag: one bit for the axis it is told apart on (1 for y), then 11 bits of that
    // coordinate shifted right by shift. The axis is the one along the ring arm the node lies on.
    std::uint32_t tagOf(const Position& node) const;
    // Whether a node with the tag may lie within t of at on both axes; never false for one that does.
    bool tagAdmits(std::uint32_t tag, const Position& at, std::uint32_t t) const;
    // The lower end of the window of c with tolerance t.
    static std::uint32_t windowLower(std::uint32_t c, std::uint32_t t) { return c < t ? 0u : c - t; }

    CrossRegion band;
    // The tile's first count elements are indexed.
    std::uint32_t count = 0;
    EdgeIndexEntries sorted;
    // The counters before the last indexed element, where the next extension reads it again.
    EdgeSeekEntry resume;
    com::kest::base::KVector<EdgeSeekEntry> seeks;
    // The tile's last edge element is indexed.
    bool done = false;
    // The tile's decoded edge table, owned, or null; refused when the tile cannot have one.
    DecodedEdgeTable* table = nullptr;
    bool tableRefused = false;
    // The entries carry node tags.
    bool tagged = true;
    // Tag buckets are 2^shift units wide: about 512 to a tile side, at most 2^21 so that the
    // buckets of x run on unbroken across the wrap of the ring.
    std::uint8_t shift = 0;
};

}  // namespace com::kest::quor::access
