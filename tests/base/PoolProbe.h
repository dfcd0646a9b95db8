#pragma once
// What the allocator tests need to know about the process pool.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/PooledHeapBackend.h"

namespace pool_probe {

// The address test worked out here, not taken from the backend.
inline bool inPool(const void* p) {
    const auto start = reinterpret_cast<std::uintptr_t>(com::kest::base::processBackend().poolStart());
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    return start != 0 && address >= start && address - start < 0x1FFFFFF;
}

inline std::size_t heapBytes() { return com::kest::base::processBackend().privateHeapBytes(); }

// Fills n bytes with a pattern that depends on the seed and on the position.
inline void fill(void* p, std::size_t n, unsigned seed) {
    auto* bytes = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>((i * 31 + seed) & 0xFF);
}

inline bool holds(const void* p, std::size_t n, unsigned seed) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] != static_cast<unsigned char>((i * 31 + seed) & 0xFF)) return false;
    }
    return true;
}

}  // namespace pool_probe

#ifdef VELMO_FORCE_NO_POOL
#define SKIP_WITHOUT_POOL() GTEST_SKIP() << "no pool in this build: every block comes from glibc"
#else
#define SKIP_WITHOUT_POOL() ASSERT_TRUE(com::kest::base::processBackend().hasPool())
#endif
