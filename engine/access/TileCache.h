#pragma once
// The process-wide store of decoded tiles of all loaded maps under one byte budget. Requests for a
// tile seen last at its front slot are answered without hashing; when the bytes held exceed the
// budget, the least recently used tiles that no cursor holds are dropped, 30 % of the budget at a
// time. No lock of its own: every caller holds the API mutex.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/TileNode.h"

namespace com::kest::quor::access {

class TileCache {
public:
    static constexpr std::uint32_t kMinimumBudget = 0x8000;
    static constexpr std::uint32_t kMaximumBudget = 0x80000000u;
    static constexpr std::uint32_t kLargestBudgetStep = 0x6000000;
    static constexpr std::uint32_t kFrontSlots = 1024;

    static TileCache& instance();
    ~TileCache();
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    // Adds min(n, 96 MiB), then clamps to 32 KiB .. 2 GiB.
    void addBudget(std::uint32_t n);
    // Takes min(n, 96 MiB) away, never going below 32 KiB.
    void removeBudget(std::uint32_t n);
    // The node of the tile, inserted when absent; it carries the cache's reference only. Purges first
    // when the bytes held exceed the budget.
    TileNode* get(const TileKey& key);
    // Releases least recently used nodes that only the cache holds until the purge amount is reached.
    void purge();

    std::uint32_t budget() const { return budget_; }
    std::uint32_t purgeAmount() const { return purgeAmount_; }
    // Inspection: the nodes in the cache, and whether one of the key is among them (no reordering).
    std::size_t size() const { return nodes_.size(); }
    bool holds(const TileKey& key) const;

private:
    // By bit address; nodes and bare keys alike, so a key can be looked up without a node.
    struct AddressHash {
        using is_transparent = void;
        std::size_t operator()(const TileNode* n) const noexcept { return n->key.address; }
        std::size_t operator()(const TileKey& k) const noexcept { return k.address; }
    };
    struct SameTile {
        using is_transparent = void;
        bool operator()(const TileNode* a, const TileNode* b) const noexcept { return a->key == b->key; }
        bool operator()(const TileKey& k, const TileNode* b) const noexcept { return k == b->key; }
        bool operator()(const TileNode* a, const TileKey& k) const noexcept { return a->key == k; }
    };

    TileCache();
    void setBudget(std::uint32_t budget);
    void unlink(TileNode* node);
    void appendRecent(TileNode* node);

    com::kest::base::KUnorderedSet<TileNode*, AddressHash, SameTile> nodes_;
    TileNode* front_[kFrontSlots] = {};
    // Recency list between the sentinels: oldest after head_, newest before tail_.
    TileNode* head_;
    TileNode* tail_;
    TileNode* spare_;
    std::uint32_t budget_ = 0;
    std::uint32_t purgeAmount_ = 0;
};

}  // namespace com::kest::quor::access
