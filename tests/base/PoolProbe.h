#pragma once
// What the allocator tests need to know about the process pool.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>

#include "base/KESTByteAllocator.h"
#include "base/PooledHeapBackend.h"

namespace pool_probe {

// The address test worked out here, not taken from the backend.
inline bool inPool(const void* p) {
    const auto start = reinterpret_cast<std::uintptr_t>(com::kest::base::processBackend().poolStart());
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    return start != 0 && address >= start && address - start < 0x1FFFFFF;
}

inline std::size_t heapBytes() { return com::kest::base::processBackend().privateHeapBytes(); }

// The bytes SQLite counts as handed out, blocks waiting in thread caches included.
inline std::int64_t poolUsed() { return sqlite3_memory_used(); }

// Blocks chained through their first bytes, so that holding many of them allocates nothing more.
class BlockChain {
public:
    void push(void* p) {
        *static_cast<void**>(p) = head_;
        head_ = p;
    }
    // Takes blocks of `from` bytes, then of half that size and so on down to `to` bytes, each size
    // until the allocator refuses it.
    void takeAll(unsigned int from, unsigned int to) {
        auto& allocator = com::kest::base::getKESTByteAllocator();
        for (unsigned int size = from; size >= to; size /= 2) {
            while (void* p = allocator.reallocate(nullptr, size)) push(p);
        }
    }
    void freeAll() {
        while (head_ != nullptr) {
            void* next = *static_cast<void**>(head_);
            com::kest::base::getKESTByteAllocator().reallocate(head_, 0);
            head_ = next;
        }
    }

private:
    void* head_ = nullptr;
};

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
