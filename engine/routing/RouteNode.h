#pragma once
// One position a search side has reached: its own links of the side's visited set, the best known
// cost from the side's origins, the estimate that orders the open heap, the directed edge it was
// reached by and its state byte.
#include <boost/intrusive/set.hpp>
#include <cstdint>

#include "engine/access/ElementId.h"
#include "engine/access/Position.h"
#include "engine/routing/WordPairLess.h"

namespace com::kest::quor::routing {

// The state byte's values, in three independent groups. The whole byte 0 means dead: taken out of
// the visited set while the open heap may still hold the node.
enum RouteNodeState : std::uint8_t {
    // Low group: one of these.
    kNodeLink = 1,    // a cross-map link, only while it is costed
    kNodePlaced = 2,  // in the visited set, not open
    kNodeOpen = 4,
    kNodeClosed = 8,
    // Middle group (bits 4 to 6).
    kNodeWholeEdge = 16,
    kNodeInsideEdge = 32,
    // High group.
    kNodeOrigin = 128,
};

inline constexpr std::uint8_t kNodeLowGroup = 0x0F;
inline constexpr std::uint8_t kNodeMiddleGroup = 0x70;
inline constexpr std::uint8_t kNodeHighGroup = 0x80;

// bits 0 clears the byte; otherwise each group that bits touches takes bits' value for that group.
inline void setNodeStateBits(std::uint8_t& state, std::uint8_t bits) {
    if (bits == 0) {
        state = 0;
        return;
    }
    for (std::uint8_t group : {kNodeLowGroup, kNodeMiddleGroup, kNodeHighGroup}) {
        if ((bits & group) != 0) state = static_cast<std::uint8_t>((state & ~group) | (bits & group));
    }
}

using RouteNodeHook = boost::intrusive::set_member_hook<boost::intrusive::link_mode<boost::intrusive::normal_link>>;

struct RouteNode {
    RouteNodeHook links;
    access::Position position = access::Position::invalid;
    double cost = 0.0;
    double estimate = 0.0;
    access::ElementId edge{};
    std::uint16_t typeIndex = 0;
    RouteNode* predecessor = nullptr;
    std::uint8_t state = 0;

    bool has(RouteNodeState value) const { return (state & value) != 0; }
    bool isDead() const { return state == 0; }
    // Everything but the links: a merged node takes over what the newer one found.
    void takeDataOf(const RouteNode& other) {
        position = other.position;
        cost = other.cost;
        estimate = other.estimate;
        edge = other.edge;
        typeIndex = other.typeIndex;
        predecessor = other.predecessor;
        state = other.state;
    }
    // As a fresh node: invalid position, costs 0.0, no edge, no predecessor, state 0.
    void clearData() {
        position = access::Position::invalid;
        cost = 0.0;
        estimate = 0.0;
        edge = access::ElementId{};
        typeIndex = 0;
        predecessor = nullptr;
        state = 0;
    }
};

struct RouteNodePositionLess {
    bool operator()(const RouteNode& a, const RouteNode& b) const { return WordPairLess()(a.position, b.position); }
    bool operator()(const access::Position& a, const RouteNode& b) const { return WordPairLess()(a, b.position); }
    bool operator()(const RouteNode& a, const access::Position& b) const { return WordPairLess()(a.position, b); }
};

// The visited set: keyed by position, linked through the nodes' own hooks, counting its nodes.
using RouteNodeSet =
    boost::intrusive::set<RouteNode, boost::intrusive::member_hook<RouteNode, RouteNodeHook, &RouteNode::links>,
                          boost::intrusive::compare<RouteNodePositionLess>, boost::intrusive::constant_time_size<true>>;

}  // namespace com::kest::quor::routing
