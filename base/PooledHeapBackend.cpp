#include "base/PooledHeapBackend.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/PoolBlockCache.h"
#include "runtime/platform/HeapPrimitives.h"
#include "runtime/platform/VirtualMemory.h"

namespace com::kest::base {

namespace platform = com::kest::platform;

const PlatformPrimitives& PlatformPrimitives::real() {
    static const PlatformPrimitives table{
        platform::reserveAddressSpace, platform::commitAddressSpace, platform::releaseAddressSpace,
        platform::heapAllocate,        platform::heapReallocate,     platform::heapFree,
    };
    return table;
}

PooledHeapBackend::PooledHeapBackend(const PlatformPrimitives& primitives, PoolUse use)
    : primitives_(primitives) {
    reservation_ = primitives_.reserve(kReservationSize);
    if (reservation_ == nullptr) return;
    void* committed = primitives_.commit(reservation_, kPoolSize);
    bool configured = false;
    if (committed != nullptr && use == PoolUse::Configure) {
        configured = sqlite3_config(SQLITE_CONFIG_HEAP, committed, static_cast<int>(kPoolSize),
                                    kSmallestPoolRequest) == SQLITE_OK;
    }
    if (configured) {
        poolStart_ = committed;
        // SQLite's own block-size entry, called directly on every free of a pool block.
        sqlite3_mem_methods methods{};
        sqlite3_config(SQLITE_CONFIG_GETMALLOC, &methods);
        poolBlockSize_ = methods.xSize;
        if (poolBlockSize_ == nullptr) poolBlockSize_ = [](void* p) { return static_cast<int>(sqlite3_msize(p)); };
    } else {
        // Without a configured pool the range is of no use; the field keeps its value.
        primitives_.release(reservation_, kReservationSize);
    }
}

PooledHeapBackend::~PooledHeapBackend() {
    if (poolStart_ != nullptr) primitives_.release(reservation_, kReservationSize);
    std::free(records_);
}

std::ptrdiff_t PooledHeapBackend::findRecord(const void* p) const {
    for (std::size_t i = 0; i < recordCount_; ++i) {
        if (records_[i].block == p) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool PooledHeapBackend::addRecord(void* p, std::size_t size) {
    if (recordCount_ == recordCapacity_) {
        const std::size_t capacity = recordCapacity_ == 0 ? 8 : recordCapacity_ * 2;
        void* grown = std::realloc(records_, capacity * sizeof(HeapRecord));
        if (grown == nullptr) return false;
        records_ = static_cast<HeapRecord*>(grown);
        recordCapacity_ = capacity;
    }
    records_[recordCount_++] = HeapRecord{p, size};
    return true;
}

std::size_t PooledHeapBackend::privateHeapBytes() const {
    std::lock_guard<std::mutex> lock(heapLock_);
    return heapBytes_;
}

void* PooledHeapBackend::allocate(unsigned int n) {
    std::lock_guard<std::mutex> lock(heapLock_);
    if (n > kPrivateHeapSize - heapBytes_) return nullptr;
    void* p = primitives_.heapAllocate(n);
    if (p == nullptr) return nullptr;
    if (!addRecord(p, n)) {
        primitives_.heapFree(p);
        return nullptr;
    }
    heapBytes_ += n;
    return p;
}

void PooledHeapBackend::free(void* p) {
    if (p == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(heapLock_);
        const std::ptrdiff_t i = findRecord(p);
        if (i >= 0) {
            heapBytes_ -= records_[i].size;
            records_[i] = records_[--recordCount_];
        }
    }
    primitives_.heapFree(p);
}

void* PooledHeapBackend::reallocate(void* p, unsigned int n) {
    std::lock_guard<std::mutex> lock(heapLock_);
    const std::ptrdiff_t i = findRecord(p);
    if (i < 0) return primitives_.heapReallocate(p, n);  // not one of ours: resized uncounted
    const std::size_t others = heapBytes_ - records_[i].size;
    if (n > kPrivateHeapSize - others) return nullptr;
    void* q = primitives_.heapReallocate(p, n);
    if (q == nullptr) return nullptr;
    records_[i] = HeapRecord{q, n};
    heapBytes_ = others + n;
    return q;
}

void* PooledHeapBackend::newUncachedBlock(unsigned int n) {
    if (n == 0) return nullptr;
    if (n >= kLargeBlockThreshold) return allocate(n);
    if (poolStart_ == nullptr) return primitives_.heapAllocate(n);
    void* p = sqlite3_malloc64(n);
    // Refused: the thread's cached blocks go back first, where they may join into room for n.
    if (p == nullptr && PoolBlockCache::release()) p = sqlite3_malloc64(n);
    return p;
}

void PooledHeapBackend::freeUncachedBlock(void* p) {
    if (p == nullptr) return;
    if (inPool(p)) {
        sqlite3_free(p);
    } else {
        free(p);
    }
}

void* PooledHeapBackend::resizeBlock(void* p, unsigned int n) {
    if (!inPool(p)) return reallocate(p, n);
    const auto size = static_cast<unsigned int>(poolBlockSize_(p));
    // As the pool does it: a block that already holds n bytes stays as it is.
    if (n <= size) return p;
    if (n <= PoolBlockCache::kLargestClass) {
        // Between cached classes through the cache: the new block may come from it, the old goes to it.
        void* q = newBlock(n);
        if (q == nullptr) return nullptr;
        std::memcpy(q, p, size);
        freeBlock(p);
        return q;
    }
    void* q = sqlite3_realloc64(p, n);
    if (q == nullptr && PoolBlockCache::release()) q = sqlite3_realloc64(p, n);
    return q;
}

namespace detail {
constinit std::atomic<PooledHeapBackend*> builtProcessBackend{nullptr};
}  // namespace detail

PooledHeapBackend& buildProcessBackend() {
    // Placement into static storage: no destructor is registered, so the pool outlives every
    // static object that frees memory at exit.
    alignas(PooledHeapBackend) static unsigned char storage[sizeof(PooledHeapBackend)];
#ifdef VELMO_FORCE_NO_POOL
    constexpr auto use = PooledHeapBackend::PoolUse::NoPool;
#else
    constexpr auto use = PooledHeapBackend::PoolUse::Configure;
#endif
    static PooledHeapBackend* const backend =
        new (storage) PooledHeapBackend(PlatformPrimitives::real(), use);
    detail::builtProcessBackend.store(backend, std::memory_order_release);
    return *backend;
}

}  // namespace com::kest::base
