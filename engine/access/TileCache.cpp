#include "engine/access/TileCache.h"

#include "engine/access/TileAttachment.h"

namespace com::kest::quor::access {

TileCache& TileCache::instance() {
    static TileCache cache;
    return cache;
}

TileCache::TileCache() : head_(TileNode::create()), tail_(TileNode::create()), spare_(TileNode::create()) {
    nodes_.max_load_factor(1.0f);
    head_->next = tail_;
    tail_->previous = head_;
    setBudget(0);
}

TileCache::~TileCache() {
    for (TileNode* sentinel : {spare_, head_, tail_}) {
        sentinel->releaseData();
        TileNode::destroy(sentinel);
    }
    // Nodes that cursors still hold stay alive with their cursors.
    for (TileNode* node : nodes_) TileNode::unreference(node);
    nodes_.clear();
}

void TileCache::setBudget(std::uint32_t budget) {
    if (budget > kMaximumBudget) budget = kMaximumBudget;
    if (budget < kMinimumBudget) budget = kMinimumBudget;
    budget_ = budget;
    purgeAmount_ = static_cast<std::uint32_t>(static_cast<double>(budget_) * 0.3);
}

void TileCache::addBudget(std::uint32_t n) {
    const std::uint64_t grown = std::uint64_t{budget_} + (n < kLargestBudgetStep ? n : kLargestBudgetStep);
    setBudget(grown > kMaximumBudget ? kMaximumBudget : static_cast<std::uint32_t>(grown));
}

void TileCache::removeBudget(std::uint32_t n) {
    const std::uint32_t m = n < kLargestBudgetStep ? n : kLargestBudgetStep;
    setBudget(std::uint64_t{budget_} < std::uint64_t{m} + kMinimumBudget ? kMinimumBudget : budget_ - m);
}

void TileCache::unlink(TileNode* node) {
    node->previous->next = node->next;
    node->next->previous = node->previous;
}

void TileCache::appendRecent(TileNode* node) {
    node->previous = tail_->previous;
    node->next = tail_;
    tail_->previous->next = node;
    tail_->previous = node;
}

TileNode* TileCache::get(const TileKey& key) {
    if (budget_ < decodedTileBytes) purge();
    TileNode*& slot = front_[key.address & (kFrontSlots - 1)];
    TileNode* node = slot;
    if (node == nullptr || !(node->key == key)) {
        spare_->key = key;
        node = *nodes_.insert(spare_).first;
        slot = node;
    }
    if (node->referenceCount != 0) {
        unlink(node);
        appendRecent(node);
        return node;
    }
    node->referenceCount = 1;
    appendRecent(node);
    spare_ = TileNode::create();
    return node;
}

void TileCache::purge() {
    // Pass 1 takes each released node out of the set while its key still finds it, and chains it
    // through its next link; pass 2 drops the cache's reference of exactly those nodes.
    TileNode* released = nullptr;
    if (purgeAmount_ != 0) {
        std::uint64_t total = 0;
        for (TileNode* node = head_->next; node != tail_;) {
            TileNode* successor = node->next;
            if (node->referenceCount == 1) {
                total += node->capacity() + TileNode::kNodeBytes;
                if (node->attachment != nullptr) total += node->attachment->byteSize();
                unlink(node);
                TileNode*& slot = front_[node->key.address & (kFrontSlots - 1)];
                if (slot == node) slot = nullptr;
                nodes_.erase(node);
                node->key = TileKey{};
                node->next = released;
                released = node;
            }
            if (total >= purgeAmount_) break;
            node = successor;
        }
    }
    while (released != nullptr) {
        TileNode* following = released->next;
        TileNode::unreference(released);
        released = following;
    }
}

bool TileCache::holds(const TileKey& key) const { return nodes_.find(key) != nodes_.end(); }

}  // namespace com::kest::quor::access
