#include "base/PoolBlockCache.h"

#include <sqlite3.h>

#include <mutex>
#include <type_traits>

namespace com::kest::base {

static_assert(PoolBlockCache::kLargestClass == PoolBlockCache::kSmallestClass << (PoolBlockCache::kClassCount - 1));
static_assert(PoolBlockCache::mostBytesPerThread() == 56832);

constinit thread_local PoolBlockCache::ThreadCache PoolBlockCache::cache_;
constinit PoolBlockCache::ThreadCache* PoolBlockCache::openCaches_ = nullptr;

namespace {

// Its destructor is trivial, so threads that end while the process exits can still leave the list.
static_assert(std::is_trivially_destructible_v<std::mutex>);
constinit std::mutex registryLock;

}  // namespace

// Empties the thread's cache when the thread ends; armed by the thread's first kept block.
struct PoolBlockCache::Closer {
    bool armed = false;

    ~Closer() {
        if (!armed) return;
        ThreadCache& c = cache_;
        drain(c);
        std::lock_guard<std::mutex> lock(registryLock);
        if (c.previous != nullptr) {
            c.previous->next = c.next;
        } else {
            openCaches_ = c.next;
        }
        if (c.next != nullptr) c.next->previous = c.previous;
        c.previous = c.next = nullptr;
        c.state = State::Closed;
    }
};

thread_local PoolBlockCache::Closer PoolBlockCache::closer_;

bool PoolBlockCache::open(ThreadCache& c) noexcept {
    if (c.state == State::Closed) return false;
    closer_.armed = true;
    std::lock_guard<std::mutex> lock(registryLock);
    c.next = openCaches_;
    if (c.next != nullptr) c.next->previous = &c;
    openCaches_ = &c;
    c.state = State::Open;
    return true;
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
    std::lock_guard<std::mutex> lock(registryLock);
    for (const ThreadCache* c = openCaches_; c != nullptr; c = c->next) {
        bytes += c->bytes.load(std::memory_order_relaxed);
    }
    return bytes;
}

}  // namespace com::kest::base
