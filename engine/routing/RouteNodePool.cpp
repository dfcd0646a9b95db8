#include "engine/routing/RouteNodePool.h"

#include <new>

#include "base/KESTByteAllocator.h"

namespace com::kest::quor::routing {

RouteNodePool::~RouteNodePool() { release(); }

RouteNode* RouteNodePool::acquire() {
    if (!spare_.empty()) {
        RouteNode* node = spare_.back();
        spare_.pop_back();
        node->clearData();
        return node;
    }
    if (usedInLast_ == kBlockNodes) {
        blocks_.reserve(blocks_.size() + 1);
        void* block = base::getKESTByteAllocator().reallocate(nullptr, static_cast<unsigned int>(sizeof(RouteNode) * kBlockNodes));
        if (block == nullptr) throw std::bad_alloc();
        blocks_.push_back(static_cast<RouteNode*>(block));
        usedInLast_ = 0;
    }
    RouteNode* node = new (blocks_.back() + usedInLast_) RouteNode();
    ++usedInLast_;
    ++made_;
    return node;
}

void RouteNodePool::recycle(RouteNode* node) {
    if (node != nullptr) spare_.push_back(node);
}

void RouteNodePool::release() {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const std::size_t used = b + 1 == blocks_.size() ? usedInLast_ : kBlockNodes;
        for (std::size_t i = 0; i < used; ++i) blocks_[b][i].~RouteNode();
        base::getKESTByteAllocator().reallocate(blocks_[b], 0);
    }
    blocks_.clear();
    spare_.clear();
    usedInLast_ = kBlockNodes;
    made_ = 0;
}

}  // namespace com::kest::quor::routing
