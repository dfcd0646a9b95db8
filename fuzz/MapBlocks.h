#pragma once
// The block cache keeps what it read of a map index for the life of the process; targets that
// load every input under one path, so under one map index, empty it first.
#include <cstdint>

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

}  // namespace velmo::fuzz
