#pragma once
// The edges the junction search yields at a node, read once per description: the ring walks of
// neighbouring entries and the arms of later entries come back to the same nodes, and each visit
// would walk the node's tiles again. What is kept is what the analysis reads of each edge. The
// store is bounded: once a node does not fit (or memory for it cannot be had), that node is
// searched afresh on each visit, with the same edges as a result, until the store is emptied
// between two entries.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/Containers.h"
#include "engine/access/AdjacencySearch.h"
#include "engine/access/Database.h"
#include "engine/access/ElementId.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/Position.h"
#include "engine/guidance/ElementMeasure.h"

namespace com::kest::quor::guidance {

struct JunctionEdge {
    // The directed edge leaving the node, and its other direction.
    access::ElementId id{};
    access::ElementId reverse{};
    const char* typeCode = nullptr;
    // One-way and left against its digitised direction.
    bool leavesAgainst = false;
    // Where it ends in travel direction, and its stored length in metres.
    access::Position last = access::Position::invalid;
    double length = 0.0;
    com::kest::base::KString name;
    // Its "Bauart" attribute, and whether it has one.
    com::kest::base::KString kind;
    bool hasKind = false;
    // The edge's points in travel order, in the node list's point store.
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
};

class JunctionEdges {
  public:
    // What the kept edges, their points, names, node table and measures may hold at most, in bytes.
    // A long route has more junction nodes than this holds; the ring walks come back only to nodes
    // near the entry, so a full store is emptied between entries and fills again.
    static constexpr std::size_t kDefaultBudget = std::size_t{512} * 1024;
    // The place of an edge that is not kept.
    static constexpr std::uint32_t kNotKept = 0xFFFFFFFFu;

    explicit JunctionEdges(access::AdjacencySearch& search, std::size_t budget = kDefaultBudget)
        : search_(search), tolerance_(search.cursor.tolerance()), budget_(budget) {}

    // The edges of a search begun at the position arriving on the element (reverse direction not
    // excluded), in the order the search yields them. Valid until the next call.
    std::span<const JunctionEdge> at(access::Database& database, const access::Position& position,
                                     const access::ElementId& arriving, const access::ExternFilter& filter);
    // An edge by its place among all the edges kept, which stays until the store is emptied; kNotKept
    // for an edge of a node searched afresh, which is valid only until the next call.
    std::uint32_t indexOf(const JunctionEdge& edge) const;
    const JunctionEdge& edge(std::uint32_t index) const { return edges_[index]; }
    std::span<const access::Position> points(const JunctionEdge& edge) const {
        const auto& store = indexOf(edge) != kNotKept ? points_ : freshPoints_;
        return {store.data() + edge.firstPoint, edge.pointCount};
    }
    // The edge measured from the approach and other points (either may be invalid). Ring walks of
    // neighbouring entries measure the same edges from the same points: the last measures are kept
    // in a table of fixed size, each slot holding the one last measured there.
    const ElementMeasure& measure(const JunctionEdge& edge, const access::Position& approach,
                                  const access::Position& other);
    // The search's position tolerance as the last search left it.
    std::uint32_t tolerance() const { return tolerance_; }
    // The bytes the kept nodes hold now (never more than the budget), and how many nodes are kept.
    std::size_t heldBytes() const;
    std::size_t keptNodes() const { return nodes_.size(); }
    // Empties a store that had no room for a node, keeping its capacity, so that the nodes of the
    // route ahead are kept. Only while no kept edge or place is held.
    void emptyIfFull();
    // What the table of kept measures holds once a kept edge is measured: part of the budget.
    static std::size_t fixedBytes();

  private:
    struct Key {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        // The arriving element's map, and whether it names an element: the search's tolerance
        // depends on both, its edges on nothing else.
        std::uint32_t map = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            return (std::size_t{k.x} * 0x9E3779B97F4A7C15ull) ^ (std::size_t{k.y} * 0xC2B2AE3D27D4EB4Full) ^
                   k.map;
        }
    };
    struct Node {
        std::uint32_t firstEdge = 0;
        std::uint32_t edgeCount = 0;
        std::uint32_t tolerance = 0;
    };

    struct Measured {
        std::uint32_t edge = 0xFFFFFFFFu;
        access::Position approach = access::Position::invalid;
        access::Position other = access::Position::invalid;
        ElementMeasure measure;
    };
    static constexpr std::size_t kMeasureSlots = 1024;

    // Moves the fresh node's edges into the store if they fit; false leaves the store as it was.
    bool keep(const Key& key, Node& node);
    std::size_t heldBytes(std::size_t edgeCapacity, std::size_t pointCapacity, std::size_t nodeCount,
                          std::size_t bucketCount, std::size_t textBytes) const;

    access::AdjacencySearch& search_;
    std::uint32_t tolerance_;
    std::size_t budget_;
    com::kest::base::KUnorderedMap<Key, Node, KeyHash> nodes_;
    com::kest::base::KVector<JunctionEdge> edges_;
    com::kest::base::KVector<access::Position> points_;
    // The names and attributes of the kept edges that live outside the edges.
    std::size_t textBytes_ = 0;
    bool full_ = false;
    // The last node searched afresh.
    com::kest::base::KVector<JunctionEdge> freshEdges_;
    com::kest::base::KVector<access::Position> freshPoints_;
    ElementMeasure freshMeasure_;
    com::kest::base::KVector<Measured> measured_;
};

}  // namespace com::kest::quor::guidance
