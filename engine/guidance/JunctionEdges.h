#pragma once
// The edges the junction search yields at a node, read once per description: the ring walks of
// neighbouring entries and the arms of later entries come back to the same nodes, and each visit
// would walk the node's tiles again. What is kept is what the analysis reads of each edge.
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
    explicit JunctionEdges(access::AdjacencySearch& search)
        : search_(search), tolerance_(search.cursor.tolerance()) {}

    // The edges of a search begun at the position arriving on the element (reverse direction not
    // excluded), in the order the search yields them. Valid until the next call.
    std::span<const JunctionEdge> at(access::Database& database, const access::Position& position,
                                     const access::ElementId& arriving, const access::ExternFilter& filter);
    // An edge by its place among all the edges kept, which stays while more are added.
    std::uint32_t indexOf(const JunctionEdge& edge) const {
        return static_cast<std::uint32_t>(&edge - edges_.data());
    }
    const JunctionEdge& edge(std::uint32_t index) const { return edges_[index]; }
    std::span<const access::Position> points(const JunctionEdge& edge) const {
        return {points_.data() + edge.firstPoint, edge.pointCount};
    }
    // The edge measured from the approach and other points (either may be invalid). Ring walks of
    // neighbouring entries measure the same edges from the same points: the last measures are kept
    // in a table of fixed size, each slot holding the one last measured there.
    const ElementMeasure& measure(const JunctionEdge& edge, const access::Position& approach,
                                  const access::Position& other);
    // The search's position tolerance as the last search left it.
    std::uint32_t tolerance() const { return tolerance_; }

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

    access::AdjacencySearch& search_;
    std::uint32_t tolerance_;
    com::kest::base::KUnorderedMap<Key, Node, KeyHash> nodes_;
    com::kest::base::KVector<JunctionEdge> edges_;
    com::kest::base::KVector<access::Position> points_;
    com::kest::base::KVector<Measured> measured_;
};

}  // namespace com::kest::quor::guidance
