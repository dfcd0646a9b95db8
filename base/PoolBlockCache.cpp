#include "base/PoolBlockCache.h"

#include <sqlite3.h>

namespace com::kest::base {

static_assert(PoolBlockCache::kLargestClass == PoolBlockCache::kSmallestClass << (PoolBlockCache::kClassCount - 1));
static_assert(PoolBlockCache::mostBytesPerThread() == 97792);
static_assert(PoolBlockCache::mostCachedBytes() == 5226496);

constinit thread_local PoolBlockCache::ThreadCache PoolBlockCache::cache_;
constinit PoolBlockCache::Record PoolBlockCache::records_[kMostCachingThreads];
constinit PoolBlockCache::Shard PoolBlockCache::shards_[kShards];

namespace {
constexpr auto relaxed = std::memory_order_relaxed;
}  // namespace

// Hands the thread's cache on when the thread ends; armed by the thread's first kept block. (A
// thread whose first kept block comes after its C++ exit work, from a POSIX key destructor, is
// never closed: its record and at most 97792 bytes of blocks stay taken.)
struct PoolBlockCache::Closer {
    bool armed = false;

    ~Closer() {
        if (!armed) return;
        ThreadCache& c = cache_;
        close(c);
        c.state = State::Closed;
        c.record->taken.store(false, std::memory_order_release);
        c.record = nullptr;
        c.shard = nullptr;
    }
};

thread_local PoolBlockCache::Closer PoolBlockCache::closer_;

bool PoolBlockCache::open(ThreadCache& c) noexcept {
    if (c.state != State::Unused) return false;
    for (unsigned int i = 0; i < kMostCachingThreads; ++i) {
        Record& record = records_[i];
        bool expected = false;
        if (!record.taken.load(relaxed) && record.taken.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
            c.record = &record;
            c.shard = &shards_[i % kShards];
            c.state = State::Open;
            closer_.armed = true;
            return true;
        }
    }
    c.state = State::Uncached;
    return false;
}

unsigned int PoolBlockCache::takeFromShard(ThreadCache& c, Shard& s, unsigned int k, unsigned int wanted) noexcept {
    std::lock_guard<std::mutex> locked(s.lock);
    const unsigned int have = s.counts[k].load(relaxed);
    const unsigned int moved = have < wanted ? have : wanted;
    if (moved == 0) return 0;
    const unsigned int from = kShardStarts[k] + have - moved;
    for (unsigned int i = 0; i < moved; ++i) c.slots[kSlotStarts[k] + c.counts[k]++] = s.slots[from + i];
    const auto bytes = static_cast<std::int64_t>(moved) * (kSmallestClass << k);
    s.counts[k].store(static_cast<std::uint16_t>(have - moved), relaxed);
    // The blocks count for the thread first, then leave the shard: a figure read meanwhile sees
    // them at most twice, never not at all.
    c.addBytes(bytes);
    s.bytes.store(s.bytes.load(relaxed) - bytes, relaxed);
    return moved;
}

void* PoolBlockCache::refill(ThreadCache& c, unsigned int k) noexcept {
    if (c.state != State::Open) return nullptr;
    if (c.quietMisses[k] > 0) {
        --c.quietMisses[k];
        return nullptr;
    }
    // Half a class: the next frees still find room in the thread's cache.
    const unsigned int wanted = (kClassLimits[k] + 1u) / 2u;
    // The thread's own shard first, then any other; a shard is locked only when it seems to hold
    // blocks of the class, so that a thread whose classes are all empty pays no lock.
    unsigned int moved = 0;
    for (unsigned int i = 0; moved == 0 && i <= kShards; ++i) {
        Shard& s = i == 0 ? *c.shard : shards_[i - 1];
        if ((i > 0 && &s == c.shard) || s.counts[k].load(relaxed) == 0) continue;
        moved = takeFromShard(c, s, k, wanted);
    }
    if (moved == 0) {
        // A thread that allocates while no other frees (filling a queue, building a table) looks
        // at the shards once every sixteen misses only.
        c.quietMisses[k] = 15;
        return nullptr;
    }
    const unsigned int count = --c.counts[k];
    c.addBytes(-static_cast<std::int64_t>(kSmallestClass << k));
    return c.slots[kSlotStarts[k] + count];
}

bool PoolBlockCache::spill(ThreadCache& c, unsigned int k) noexcept {
    Shard& s = *c.shard;
    const unsigned int size = kSmallestClass << k;
    const unsigned int moving = (kClassLimits[k] + 1u) / 2u;
    std::lock_guard<std::mutex> locked(s.lock);
    const unsigned int have = s.counts[k].load(relaxed);
    const auto bytes = static_cast<std::int64_t>(moving) * size;
    if (have + moving > kShardLimits[k] || s.bytes.load(relaxed) + bytes > static_cast<std::int64_t>(kShardBytes)) {
        return false;
    }
    c.counts[k] = static_cast<std::uint8_t>(c.counts[k] - moving);
    for (unsigned int i = 0; i < moving; ++i) s.slots[kShardStarts[k] + have + i] = c.slots[kSlotStarts[k] + c.counts[k] + i];
    s.counts[k].store(static_cast<std::uint16_t>(have + moving), relaxed);
    s.bytes.store(s.bytes.load(relaxed) + bytes, relaxed);
    c.addBytes(-bytes);
    return true;
}

void PoolBlockCache::close(ThreadCache& c) noexcept {
    Shard& s = *c.shard;
    std::lock_guard<std::mutex> locked(s.lock);
    for (unsigned int k = 0; k < kClassCount; ++k) {
        const auto size = static_cast<std::int64_t>(kSmallestClass << k);
        while (c.counts[k] > 0) {
            void* p = c.slots[kSlotStarts[k] + --c.counts[k]];
            const unsigned int have = s.counts[k].load(relaxed);
            if (have < kShardLimits[k] && s.bytes.load(relaxed) + size <= static_cast<std::int64_t>(kShardBytes)) {
                s.slots[kShardStarts[k] + have] = p;
                s.counts[k].store(static_cast<std::uint16_t>(have + 1), relaxed);
                s.bytes.store(s.bytes.load(relaxed) + size, relaxed);
                c.addBytes(-size);
            } else {
                c.addBytes(-size);
                sqlite3_free(p);
            }
        }
    }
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

bool PoolBlockCache::drain(Shard& s) noexcept {
    std::lock_guard<std::mutex> locked(s.lock);
    bool any = false;
    for (unsigned int k = 0; k < kClassCount; ++k) {
        for (unsigned int have = s.counts[k].load(relaxed); have > 0; --have) {
            sqlite3_free(s.slots[kShardStarts[k] + have - 1]);
            any = true;
        }
        s.counts[k].store(0, relaxed);
    }
    s.bytes.store(0, relaxed);
    return any;
}

bool PoolBlockCache::release() noexcept {
    bool any = drain(cache_);
    for (Shard& s : shards_) any = drain(s) || any;
    return any;
}

std::int64_t PoolBlockCache::centralBytes() noexcept {
    std::int64_t bytes = 0;
    for (const Shard& s : shards_) bytes += s.bytes.load(relaxed);
    return bytes;
}

std::int64_t PoolBlockCache::heldBytes() noexcept {
    std::int64_t bytes = centralBytes();
    for (const Record& record : records_) bytes += record.bytes.load(relaxed);
    return bytes;
}

}  // namespace com::kest::base
