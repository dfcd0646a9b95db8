#pragma once
// The block cache and the tile cache keep what they hold of a map index for the life of the
// process; targets that load every input under one path, so under one map index, empty both first.
#include <cstddef>
#include <cstdint>

#include "engine/access/TileCache.h"
#include "engine/base/MapDataReader.h"

namespace velmo::fuzz {

inline void forgetCachedBlocks() {
    com::kest::quor::base::BlockCache& cache = com::kest::quor::base::BlockCache::instance();
    for (std::uint32_t way = 0; way < 2; ++way) {
        for (std::uint32_t slot = 0; slot < com::kest::quor::base::BlockCache::kSlots; ++slot) {
            cache.tag(way, slot) = com::kest::quor::base::BlockCache::kEmpty;
        }
    }
}

// No cursor holds a tile between inputs, so purging until nothing goes empties the cache.
inline void forgetDecodedTiles() {
    com::kest::quor::access::TileCache& cache = com::kest::quor::access::TileCache::instance();
    for (std::size_t before = cache.size() + 1; cache.size() != 0 && cache.size() < before;) {
        before = cache.size();
        cache.purge();
    }
}

}  // namespace velmo::fuzz
