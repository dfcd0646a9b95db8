#include "base/PoolBlockCache.h"

#include <sqlite3.h>

namespace com::kest::base {

static_assert(PoolBlockCache::kLargestClass == PoolBlockCache::kSmallestClass << (PoolBlockCache::kClassCount - 1));
static_assert(PoolBlockCache::mostBytesPerThread() == 65024);

constinit thread_local PoolBlockCache::ThreadCache PoolBlockCache::cache_;
constinit PoolBlockCache::Record PoolBlockCache::records_[kMostCachingThreads];

// Empties the thread's cache when the thread ends; armed by the thread's first kept block. (A
// thread whose first kept block comes after its C++ exit work, from a POSIX key destructor, is
// never closed: its record and at most 65024 bytes of blocks stay taken.)
struct PoolBlockCache::Closer {
    bool armed = false;

    ~Closer() {
        if (!armed) return;
        ThreadCache& c = cache_;
        drain(c);
        c.state = State::Closed;
        c.record->taken.store(false, std::memory_order_release);
        c.record = nullptr;
    }
};

thread_local PoolBlockCache::Closer PoolBlockCache::closer_;

bool PoolBlockCache::open(ThreadCache& c) noexcept {
    if (c.state != State::Unused) return false;
    for (Record& record : records_) {
        bool expected = false;
        if (!record.taken.load(std::memory_order_relaxed) &&
            record.taken.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
            c.record = &record;
            c.state = State::Open;
            closer_.armed = true;
            return true;
        }
    }
    c.state = State::Uncached;
    return false;
}

bool PoolBlockCache::drain(ThreadCache& c) noexcept {
    bool any = false;
    for (unsigned int k = 0; k < kClassCount; ++k) {
        while (c.counts[k] > 0) {
            const unsigned int count = --c.counts[k];
            c.addBytes(-static_cast<std::int64_t>(kSmallestClass << k));
            sqlite3_free(c.slots[kSlotStarts[k] + count]);
            any = true;
        }
    }
    return any;
}

bool PoolBlockCache::release() noexcept { return drain(cache_); }

std::int64_t PoolBlockCache::heldBytes() noexcept {
    std::int64_t bytes = 0;
    for (const Record& record : records_) bytes += record.bytes.load(std::memory_order_relaxed);
    return bytes;
}

}  // namespace com::kest::base
