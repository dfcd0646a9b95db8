#pragma once
#include <cstdint>

namespace com::kest::base {

// Total memory: the pool size, whether or not the pool could be set up.
std::int64_t totalMemory();
// Free memory: the pool size less the bytes SQLite has handed out, plus the bytes of the blocks that
// wait in threads' block caches (the private heap is not counted).
std::int64_t freeMemory();

}  // namespace com::kest::base
