#include "base/MemoryFigures.h"

#include <sqlite3.h>

#include "base/PooledHeapBackend.h"

namespace com::kest::base {

std::int64_t totalMemory() { return static_cast<std::int64_t>(kPoolSize); }

std::int64_t freeMemory() {
    if (!processBackend().hasPool()) return static_cast<std::int64_t>(kPoolSize);
    const auto used = static_cast<std::int32_t>(sqlite3_memory_used());
    return static_cast<std::int64_t>(kPoolSize) - used;
}

}  // namespace com::kest::base
