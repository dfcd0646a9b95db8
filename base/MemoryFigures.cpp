#include "base/MemoryFigures.h"

#include <sqlite3.h>

#include "base/PoolBlockCache.h"
#include "base/PooledHeapBackend.h"

namespace com::kest::base {

std::int64_t totalMemory() { return static_cast<std::int64_t>(kPoolSize); }

std::int64_t freeMemory() {
    if (!processBackend().hasPool()) return static_cast<std::int64_t>(kPoolSize);
    const auto used = static_cast<std::int32_t>(sqlite3_memory_used());
    // A block waiting in a thread's cache is still in use for SQLite, but it is free memory: the
    // next request of its size gets it, and the cache gives it back to the pool when it must. So
    // freeing a block raises the figure by the block's pool size, as it did before the caches.
    return static_cast<std::int64_t>(kPoolSize) - used + PoolBlockCache::heldBytes();
}

}  // namespace com::kest::base
