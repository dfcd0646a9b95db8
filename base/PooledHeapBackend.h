#pragma once
// Small blocks from a fixed SQLite memsys5 pool (the smallest through per-thread block caches),
// large blocks from a capped private heap.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "base/HeapBackend.h"
#include "base/PoolBlockCache.h"

namespace com::kest::base {

constexpr std::size_t kReservationSize = 0x2000000;
constexpr std::size_t kPoolSize = 0x1FFFFFF;
constexpr int kSmallestPoolRequest = 4;
constexpr unsigned int kLargeBlockThreshold = 0xA00000;
constexpr std::size_t kPrivateHeapSize = 0xF00000;

// The platform calls a backend is built on; tests give their own to make them fail or record.
struct PlatformPrimitives {
    void* (*reserve)(std::size_t size);
    void* (*commit)(void* address, std::size_t size);
    bool (*release)(void* address, std::size_t size);
    void* (*heapAllocate)(std::size_t size);
    void* (*heapReallocate)(void* p, std::size_t size);
    void (*heapFree)(void* p);

    static const PlatformPrimitives& real();
};

class PooledHeapBackend final : public HeapBackend {
public:
    // Configure: hand the committed range to SQLite (the process backend only; SQLite has one heap).
    // NoPool: never touch SQLite; every block comes from the heap primitives.
    enum class PoolUse { Configure, NoPool };

    PooledHeapBackend(const PlatformPrimitives& primitives, PoolUse use);
    ~PooledHeapBackend() override;
    PooledHeapBackend(const PooledHeapBackend&) = delete;
    PooledHeapBackend& operator=(const PooledHeapBackend&) = delete;

    // The private heap: blocks it makes count against kPrivateHeapSize while they live.
    void* allocate(unsigned int n) override;
    void free(void* p) override;
    void* reallocate(void* p, unsigned int n) override;

    // Routing by size (new blocks) and by address (free and resize). Pool blocks of the cached
    // classes go through the calling thread's block cache first, inline: nearly every block of the
    // library takes this path.
    void* newBlock(unsigned int n) {
        if (poolStart_ != nullptr && n - 1 < PoolBlockCache::kLargestClass) {  // 1 to 4096 bytes
            if (void* p = PoolBlockCache::take(n)) return p;
        }
        return newUncachedBlock(n);
    }
    void freeBlock(void* p) {
        if (inPool(p) && PoolBlockCache::keep(p, static_cast<unsigned int>(poolBlockSize_(p)))) return;
        freeUncachedBlock(p);
    }
    void* resizeBlock(void* p, unsigned int n);

    bool hasPool() const { return poolStart_ != nullptr; }
    bool inPool(const void* p) const {
        const auto start = reinterpret_cast<std::uintptr_t>(poolStart_);
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        return poolStart_ != nullptr && address >= start && address < start + kPoolSize;
    }
    void* poolStart() const { return poolStart_; }
    void* reservation() const { return reservation_; }
    std::size_t privateHeapBytes() const;

private:
    struct HeapRecord {
        void* block;
        std::size_t size;
    };
    // Index of p in the record, or -1; the caller holds heapLock_.
    std::ptrdiff_t findRecord(const void* p) const;
    bool addRecord(void* p, std::size_t size);

    // Past the block caches: SQLite's pool (under its lock), the private heap, or without a pool
    // the heap primitives.
    void* newUncachedBlock(unsigned int n);
    void freeUncachedBlock(void* p);

    const PlatformPrimitives& primitives_;
    void* poolStart_ = nullptr;
    void* reservation_ = nullptr;
    int (*poolBlockSize_)(void*) = nullptr;  // SQLite's own size of a pool block, lock-free

    mutable std::mutex heapLock_;
    HeapRecord* records_ = nullptr;  // malloc-backed: the backend must never allocate through itself
    std::size_t recordCount_ = 0;
    std::size_t recordCapacity_ = 0;
    std::size_t heapBytes_ = 0;
};

// The process's backend, built on first use and never destroyed, so frees at exit stay valid.
PooledHeapBackend& buildProcessBackend();
namespace detail {
// Set once the backend is built: every allocation reads it, without the static's guard.
extern std::atomic<PooledHeapBackend*> builtProcessBackend;
}  // namespace detail
inline PooledHeapBackend& processBackend() {
    if (PooledHeapBackend* backend = detail::builtProcessBackend.load(std::memory_order_acquire)) return *backend;
    return buildProcessBackend();
}

}  // namespace com::kest::base
