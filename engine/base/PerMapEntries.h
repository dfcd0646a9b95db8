#pragma once
// A value and a count per map index, held only for the maps that have one: the storage follows
// what the loaded maps declare, not how many map indexes the process has given out.
#include <algorithm>
#include <cstdint>

#include "base/Containers.h"

namespace com::kest::quor::base {

template <typename V, V None>
class PerMapEntries {
public:
    struct Entry {
        std::uint16_t mapIndex;
        std::uint32_t count;
        V value;
    };

    // None and 0 for a map without an entry.
    V valueAt(std::uint32_t mapIndex) const {
        const Entry* e = find(mapIndex);
        return e != nullptr ? e->value : None;
    }
    std::uint32_t countAt(std::uint32_t mapIndex) const {
        const Entry* e = find(mapIndex);
        return e != nullptr ? e->count : 0;
    }

    // The map's value becomes value and its count grows by one. Throws std::bad_alloc with the
    // entries unchanged.
    void add(std::uint16_t mapIndex, V value) {
        auto at = lower(mapIndex);
        if (at != entries_.end() && at->mapIndex == mapIndex) {
            at->value = value;
            ++at->count;
            return;
        }
        entries_.insert(at, Entry{mapIndex, 1, value});
    }

    // The map's count drops by one; its entry goes with the last count, the storage with the last
    // entry. False when the map has no entry. Never allocates.
    bool withdraw(std::uint16_t mapIndex) noexcept {
        auto at = lower(mapIndex);
        if (at == entries_.end() || at->mapIndex != mapIndex) return false;
        if (--at->count == 0) entries_.erase(at);
        if (entries_.empty()) com::kest::base::KVector<Entry>().swap(entries_);
        return true;
    }

    // The maps with an entry, by map index.
    std::uint32_t size() const { return static_cast<std::uint32_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    std::uint32_t capacity() const { return static_cast<std::uint32_t>(entries_.capacity()); }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + entries_.size(); }

private:
    using Entries = com::kest::base::KVector<Entry>;
    static bool below(const Entry& e, std::uint32_t mapIndex) { return e.mapIndex < mapIndex; }
    typename Entries::iterator lower(std::uint32_t mapIndex) {
        return std::lower_bound(entries_.begin(), entries_.end(), mapIndex, below);
    }
    const Entry* find(std::uint32_t mapIndex) const {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), mapIndex, below);
        return at != entries_.end() && at->mapIndex == mapIndex ? &*at : nullptr;
    }

    Entries entries_;
};

}  // namespace com::kest::quor::base
