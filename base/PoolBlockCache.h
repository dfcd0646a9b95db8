#pragma once
// Caches of small pool blocks in two levels. SQLite serialises its pool behind one mutex, so every
// small block taken from it or given back contends across threads.
// - Each thread has a cache of its own, without any lock: a block freed there waits for that
//   thread's next request of the same size. A class holds up to 16 KiB (at most 64 blocks).
// - Behind the thread caches, central lists in eight shards with a lock each: a thread overflows
//   into and refills from the shard of its record (so threads rarely meet on a lock), and a thread
//   whose shard is empty takes blocks from another shard, so blocks freed by one thread serve
//   another. A shard holds up to 256 KiB; what does not fit goes to the pool.
//
// The classes are the pool's own block sizes (8, 16, 32, ... 4096 bytes: a request is rounded up
// to the next power of two, at least 8), so a cached block is exactly the block the pool would
// have handed out and the memory figures stay exact. A thread's cache goes to its shard when the
// thread ends; when the pool refuses a request, the refusing thread's cache and every shard go
// back to the pool before the request is tried again.
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace com::kest::base {

// Where each class's slots start in an array that holds `limits` of them.
template <class Limits>
constexpr std::array<unsigned int, std::tuple_size_v<Limits> + 1> slotStarts(const Limits& limits) {
    std::array<unsigned int, std::tuple_size_v<Limits> + 1> s{};
    for (std::size_t k = 0; k < limits.size(); ++k) s[k + 1] = s[k] + limits[k];
    return s;
}

class PoolBlockCache {
public:
    static constexpr unsigned int kSmallestClass = 8;
    static constexpr unsigned int kLargestClass = 4096;
    static constexpr unsigned int kClassCount = 10;

    // A thread's cache: up to 16 KiB per class, at most 64 blocks.
    static constexpr unsigned int kThreadClassBytes = 16384;
    static constexpr unsigned int kMostBlocksPerClass = 64;
    static constexpr std::array<std::uint8_t, kClassCount> kClassLimits = [] {
        std::array<std::uint8_t, kClassCount> limits{};
        for (unsigned int k = 0; k < kClassCount; ++k) {
            const unsigned int blocks = kThreadClassBytes / (kSmallestClass << k);
            limits[k] = static_cast<std::uint8_t>(blocks < kMostBlocksPerClass ? blocks : kMostBlocksPerClass);
        }
        return limits;
    }();
    // The most one thread holds: 97792 bytes (64 * (8 + 16 + 32 + 64 + 128 + 256) + 4 * 16384).
    static constexpr std::size_t mostBytesPerThread() {
        std::size_t bytes = 0;
        for (unsigned int k = 0; k < kClassCount; ++k) bytes += std::size_t{kClassLimits[k]} * (kSmallestClass << k);
        return bytes;
    }
    // At most this many threads hold caches at once; a thread that finds none free uses the pool
    // directly.
    static constexpr unsigned int kMostCachingThreads = 32;

    // The central lists: eight shards of at most 256 KiB, a class at most 256 blocks of them.
    static constexpr unsigned int kShards = 8;
    static constexpr std::size_t kShardBytes = 262144;
    static constexpr unsigned int kMostShardBlocksPerClass = 256;
    static constexpr std::array<std::uint16_t, kClassCount> kShardLimits = [] {
        std::array<std::uint16_t, kClassCount> limits{};
        for (unsigned int k = 0; k < kClassCount; ++k) {
            const std::size_t blocks = kShardBytes / (kSmallestClass << k);
            limits[k] = static_cast<std::uint16_t>(blocks < kMostShardBlocksPerClass ? blocks : kMostShardBlocksPerClass);
        }
        return limits;
    }();
    // All caches together hold at most 32 * 97792 + 8 * 262144 = 5226496 bytes, 15.6% of the
    // pool; of these, the 2 MiB in the shards go back to the pool whenever it refuses a request.
    static constexpr std::size_t mostCachedBytes() {
        return kMostCachingThreads * mostBytesPerThread() + kShards * kShardBytes;
    }

    // A block of the class for n bytes (1 to kLargestClass) that the calling thread holds or
    // gets from the central lists, or null.
    static void* take(unsigned int n) noexcept {
        const unsigned int k = n <= kSmallestClass ? 0 : static_cast<unsigned int>(std::bit_width(n - 1)) - 3;
        ThreadCache& c = cache_;
        if (c.counts[k] == 0) return refill(c, k);
        const unsigned int count = --c.counts[k];
        c.addBytes(-static_cast<std::int64_t>(kSmallestClass << k));
        return c.slots[kSlotStarts[k] + count];
    }

    // Holds p, a live pool block whose pool size is `size`; false when it is to go to the pool
    // (its class is not cached, the thread holds no cache, or the central lists are full).
    static bool keep(void* p, unsigned int size) noexcept {
        if (size > kLargestClass || size < kSmallestClass) return false;
        const auto k = static_cast<unsigned int>(std::countr_zero(size)) - 3;
        ThreadCache& c = cache_;
        if (c.state != State::Open && !open(c)) return false;
        if (c.counts[k] >= kClassLimits[k] && !spill(c, k)) return false;
        c.slots[kSlotStarts[k] + c.counts[k]++] = p;
        c.addBytes(size);
        return true;
    }

    // Gives every block the calling thread holds, and every block of the central lists, back to
    // the pool; false when there was none.
    static bool release() noexcept;
    // The bytes that all threads' caches and the central lists hold.
    static std::int64_t heldBytes() noexcept;
    // The bytes that the central lists hold.
    static std::int64_t centralBytes() noexcept;

private:
    // Where each class's slots start in a thread's slot array, and in a shard's.
    static constexpr std::array<unsigned int, kClassCount + 1> kSlotStarts = slotStarts(kClassLimits);
    static constexpr std::array<unsigned int, kClassCount + 1> kShardStarts = slotStarts(kShardLimits);

    // Unused: no block kept yet; Open: holds a record; Uncached: found no free record; Closed: ended.
    enum class State : std::uint8_t { Unused, Open, Uncached, Closed };

    // A caching thread's byte count, for the memory figures. The records live outside the threads,
    // so a figure never reads a thread's storage, whenever that thread ends; each has a cache line
    // of its own, as its thread writes it on every cached allocation and free.
    struct alignas(64) Record {
        std::atomic<std::int64_t> bytes{0};  // written by the owning thread only
        std::atomic<bool> taken{false};
    };

    // One shard of the central lists; its counts and slots belong to the holder of its lock.
    struct alignas(64) Shard {
        std::mutex lock;
        std::atomic<std::int64_t> bytes{0};  // written under the lock, read by the figures
        std::atomic<std::uint16_t> counts[kClassCount] = {};
        void* slots[kShardStarts[kClassCount]] = {};
    };

    // The held blocks are listed here, not linked through the blocks themselves: small blocks of
    // different threads share cache lines in the pool, and writing into a freed block would make
    // those lines bounce between cores. Trivially destructible, so it stays usable while the
    // thread's later exit work frees blocks after the cache was emptied (they go to the pool).
    struct ThreadCache {
        void* slots[kSlotStarts[kClassCount]] = {};
        std::uint8_t counts[kClassCount] = {};
        // Misses of a class left to go to the pool without looking at the shards, after a look
        // that found them all empty.
        std::uint8_t quietMisses[kClassCount] = {};
        State state = State::Unused;
        Record* record = nullptr;
        Shard* shard = nullptr;

        // Without read-modify-write: no other thread writes the count.
        void addBytes(std::int64_t delta) noexcept {
            record->bytes.store(record->bytes.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
        }
    };

    struct Closer;
    static bool open(ThreadCache& c) noexcept;
    // An empty class refilled from the central lists, one of its blocks handed out; null when
    // they have none (or the thread holds no cache).
    static void* refill(ThreadCache& c, unsigned int k) noexcept;
    // Half of a full class moved to the thread's shard; false when the shard has no room.
    static bool spill(ThreadCache& c, unsigned int k) noexcept;
    // Moves up to `wanted` blocks of class k from the shard into the thread's cache; the count moved.
    static unsigned int takeFromShard(ThreadCache& c, Shard& s, unsigned int k, unsigned int wanted) noexcept;
    // Every block of the thread's cache to its shard, what does not fit to the pool.
    static void close(ThreadCache& c) noexcept;
    static bool drain(ThreadCache& c) noexcept;
    static bool drain(Shard& s) noexcept;

    static constinit thread_local ThreadCache cache_;
    static thread_local Closer closer_;
    static Record records_[kMostCachingThreads];
    static Shard shards_[kShards];
};

}  // namespace com::kest::base
