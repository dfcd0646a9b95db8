#pragma once
// Per-thread caches of small pool blocks. SQLite serialises its pool behind one mutex, so every
// small block taken from it or given back contends across threads; a block freed here waits in
// the freeing thread's cache for that thread's next request of the same size, without any lock.
//
// The classes are the pool's own block sizes (8, 16, 32, ... 4096 bytes: a request is rounded up
// to the next power of two, at least 8), so a cached block is exactly the block the pool would
// have handed out and the memory figures stay exact. A thread's cache goes back to the pool when
// the thread ends, and when the pool refuses that thread a request.
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace com::kest::base {

class PoolBlockCache {
public:
    static constexpr unsigned int kSmallestClass = 8;
    static constexpr unsigned int kLargestClass = 4096;
    static constexpr unsigned int kClassCount = 10;

    // A class holds at most 64 blocks, the classes above 256 bytes at most 8 KiB each.
    static constexpr std::array<std::uint8_t, kClassCount> kClassLimits = {64, 64, 64, 64, 64, 64, 16, 8, 4, 2};
    // The most one thread holds: 65024 bytes (64 * (8 + 16 + 32 + 64 + 128 + 256) + 4 * 8192).
    static constexpr std::size_t mostBytesPerThread() {
        std::size_t bytes = 0;
        for (unsigned int k = 0; k < kClassCount; ++k) bytes += std::size_t{kClassLimits[k]} * (kSmallestClass << k);
        return bytes;
    }
    // At most this many threads hold caches at once; a thread that finds none free uses the pool
    // directly. So all caches together hold at most 32 * 65024 = 2080768 bytes, 6.2% of the pool.
    static constexpr unsigned int kMostCachingThreads = 32;

    // A block of the class for n bytes (1 to kLargestClass) that the calling thread holds, or null.
    static void* take(unsigned int n) noexcept {
        const unsigned int k = n <= kSmallestClass ? 0 : static_cast<unsigned int>(std::bit_width(n - 1)) - 3;
        ThreadCache& c = cache_;
        if (c.counts[k] == 0) return nullptr;
        const unsigned int count = --c.counts[k];
        c.addBytes(-static_cast<std::int64_t>(kSmallestClass << k));
        return c.slots[kSlotStarts[k] + count];
    }

    // Holds p, a live pool block whose pool size is `size`; false when it is to go to the pool
    // (its class is not cached or is full, or the thread is ending).
    static bool keep(void* p, unsigned int size) noexcept {
        if (size > kLargestClass || size < kSmallestClass) return false;
        const auto k = static_cast<unsigned int>(std::countr_zero(size)) - 3;
        ThreadCache& c = cache_;
        if (c.counts[k] >= kClassLimits[k]) return false;
        if (c.state != State::Open && !open(c)) return false;
        c.slots[kSlotStarts[k] + c.counts[k]++] = p;
        c.addBytes(size);
        return true;
    }

    // Gives every block the calling thread holds back to the pool; false when it held none.
    static bool release() noexcept;
    // The bytes that all threads' caches hold.
    static std::int64_t heldBytes() noexcept;

private:
    // Where each class's slots start in a thread's slot array.
    static constexpr std::array<unsigned int, kClassCount + 1> kSlotStarts = [] {
        std::array<unsigned int, kClassCount + 1> starts{};
        for (unsigned int k = 0; k < kClassCount; ++k) starts[k + 1] = starts[k] + kClassLimits[k];
        return starts;
    }();

    // Unused: no block kept yet; Open: holds a record; Uncached: found no free record; Closed: ended.
    enum class State : std::uint8_t { Unused, Open, Uncached, Closed };

    // A caching thread's byte count, for the memory figures. The records live outside the threads,
    // so a figure never reads a thread's storage, whenever that thread ends; each has a cache line
    // of its own, as its thread writes it on every cached allocation and free.
    struct alignas(64) Record {
        std::atomic<std::int64_t> bytes{0};  // written by the owning thread only
        std::atomic<bool> taken{false};
    };

    // The held blocks are listed here, not linked through the blocks themselves: small blocks of
    // different threads share cache lines in the pool, and writing into a freed block would make
    // those lines bounce between cores. Trivially destructible, so it stays usable while the
    // thread's later exit work frees blocks after the cache was emptied (they go to the pool).
    struct ThreadCache {
        void* slots[kSlotStarts[kClassCount]] = {};
        std::uint8_t counts[kClassCount] = {};
        State state = State::Unused;
        Record* record = nullptr;

        // Without read-modify-write: no other thread writes the count.
        void addBytes(std::int64_t delta) noexcept {
            record->bytes.store(record->bytes.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
        }
    };

    struct Closer;
    static bool open(ThreadCache& c) noexcept;
    static bool drain(ThreadCache& c) noexcept;

    static constinit thread_local ThreadCache cache_;
    static thread_local Closer closer_;
    static Record records_[kMostCachingThreads];
};

}  // namespace com::kest::base
