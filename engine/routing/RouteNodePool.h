#pragma once
// The nodes of one search side, in blocks from the process allocator. Nodes are never freed one by
// one: a node the visited set has taken stays readable (dead, pruned or merged as it may be) until
// the whole pool is released, so no predecessor chain, best or current node can dangle. Only nodes
// no container ever took are handed out again.
#include <cstddef>
#include <vector>

#include "engine/routing/RouteNode.h"

namespace com::kest::quor::routing {

class RouteNodePool {
public:
    RouteNodePool() = default;
    ~RouteNodePool();
    RouteNodePool(const RouteNodePool&) = delete;
    RouteNodePool& operator=(const RouteNodePool&) = delete;

    // A fresh node (RouteNode::clearData). Throws std::bad_alloc when no block can be had.
    RouteNode* acquire();
    // Gives back a node that neither the visited set nor the open heap holds.
    void recycle(RouteNode* node);
    // Every node goes; nothing may hold one afterwards.
    void release();
    // The nodes made since the last release: the bound of any predecessor walk.
    std::size_t size() const { return made_; }

private:
    static constexpr std::size_t kBlockNodes = 512;

    std::vector<RouteNode*> blocks_;
    std::vector<RouteNode*> spare_;
    std::size_t usedInLast_ = kBlockNodes;
    std::size_t made_ = 0;
};

}  // namespace com::kest::quor::routing
