#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "PoolProbe.h"
#include "base/KESTByteAllocator.h"
#include "base/MemoryFigures.h"
#include "base/PoolBlockCache.h"

using namespace com::kest::base;
using pool_probe::fill;
using pool_probe::holds;
using pool_probe::poolUsed;

namespace {

KESTByteAllocator& allocator() { return getKESTByteAllocator(); }

constexpr unsigned int kClassSizes[] = {8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
// What a thread keeps of each class (16 KiB, at most 64 blocks), and so a full cache, by hand.
constexpr int kClassLimits[] = {64, 64, 64, 64, 64, 64, 32, 16, 8, 4};
constexpr std::int64_t kFullCache = 64 * (8 + 16 + 32 + 64 + 128 + 256) + 4 * 16384;

// Fills the calling thread's cache: as many blocks of every class as it keeps, freed again.
void fillOwnCache() {
    for (std::size_t k = 0; k < std::size(kClassSizes); ++k) {
        void* blocks[64];
        for (int i = 0; i < kClassLimits[k]; ++i) blocks[i] = allocator().reallocate(nullptr, kClassSizes[k]);
        for (int i = 0; i < kClassLimits[k]; ++i) allocator().reallocate(blocks[i], 0);
    }
}

// The memory figure of a pool with no free byte left: memsys5 cuts 0x1FFFFFF bytes into
// 0x1FFFFFF / 9 = 3728270 atoms of 8 bytes with one control byte each, so 33554431 - 8 * 3728270
// bytes are never handed out.
constexpr std::int64_t kFigureOfAFullPool = 33554431 - 8 * 3728270;

}  // namespace

// A thread that ends hands its cache on to the central lists, whatever it held; from there it goes
// back to the pool with the next release.
TEST(PoolBlockCacheConcurrencyTest, EndingThreadGivesItsCacheBack) {
    SKIP_WITHOUT_POOL();
    PoolBlockCache::release();
    const std::int64_t usedBefore = poolUsed();
    const std::int64_t freeBefore = freeMemory();
    std::int64_t heldByThread = 0;
    {
        std::barrier sync(2);
        std::thread thread([&sync] {
            fillOwnCache();
            sync.arrive_and_wait();
            sync.arrive_and_wait();  // ends with a full cache
        });
        sync.arrive_and_wait();
        PoolBlockCache::release();
        heldByThread = PoolBlockCache::heldBytes();
        sync.arrive_and_wait();
        thread.join();
    }
    const std::int64_t centralAfterEnd = PoolBlockCache::centralBytes();
    PoolBlockCache::release();
    EXPECT_EQ(heldByThread, kFullCache);
    // With the few small blocks the thread frees on its way out.
    EXPECT_GE(centralAfterEnd, kFullCache);
    EXPECT_LE(centralAfterEnd, kFullCache + 1024);
    EXPECT_EQ(PoolBlockCache::heldBytes(), 0);
    EXPECT_EQ(poolUsed(), usedBefore);
    EXPECT_EQ(freeMemory(), freeBefore);
}

// Blocks made on one thread are checked and freed on another, into that thread's cache, and reused
// there; meanwhile the main thread reads the figures. Nothing is lost or overlaps.
TEST(PoolBlockCacheConcurrencyTest, BlocksFreedByAnotherThread) {
    SKIP_WITHOUT_POOL();
    constexpr int kPairs = 4;
    constexpr unsigned int kBlocksPerProducer = 3000;
    constexpr unsigned int kSizes[] = {8, 24, 64, 100, 256, 700, 1024, 3000, 4096, 5000};
    struct Handoff {
        void* block;
        unsigned int size;
        unsigned int seed;
    };
    PoolBlockCache::release();
    const std::int64_t usedBefore = poolUsed();
    std::atomic<int> producersDone{0};
    std::atomic<int> faults{0};
    {
        std::mutex queueLock;
        std::deque<Handoff> queues[kPairs];
        std::vector<std::thread> threads;
        for (int pair = 0; pair < kPairs; ++pair) {
            threads.emplace_back([&, pair] {
                for (unsigned int i = 0; i < kBlocksPerProducer; ++i) {
                    const unsigned int size = kSizes[(i + static_cast<unsigned int>(pair)) % std::size(kSizes)];
                    void* p = allocator().reallocate(nullptr, size);
                    if (p == nullptr) {
                        ++faults;
                        continue;
                    }
                    const unsigned int seed = i * 7 + static_cast<unsigned int>(pair);
                    fill(p, size, seed);
                    std::lock_guard<std::mutex> lock(queueLock);
                    queues[pair].push_back({p, size, seed});
                }
                ++producersDone;
            });
            threads.emplace_back([&, pair] {
                unsigned int own = 0;
                for (;;) {
                    Handoff h{};
                    bool got = false;
                    {
                        std::lock_guard<std::mutex> lock(queueLock);
                        if (!queues[pair].empty()) {
                            h = queues[pair].front();
                            queues[pair].pop_front();
                            got = true;
                        }
                    }
                    if (!got) {
                        if (producersDone.load() == kPairs) {
                            std::lock_guard<std::mutex> lock(queueLock);
                            if (queues[pair].empty()) break;
                        }
                        std::this_thread::yield();
                        continue;
                    }
                    if (!holds(h.block, h.size, h.seed)) ++faults;
                    allocator().reallocate(h.block, 0);
                    // A block of the same class, most likely the one just freed.
                    void* mine = allocator().reallocate(nullptr, h.size);
                    if (mine == nullptr) {
                        ++faults;
                        continue;
                    }
                    fill(mine, h.size, ++own);
                    if (!holds(mine, h.size, own)) ++faults;
                    allocator().reallocate(mine, 0);
                }
            });
        }
        // The figures read every thread's cache while the threads change them.
        while (producersDone.load() < kPairs) {
            if (freeMemory() <= 0) ++faults;
            std::this_thread::yield();
        }
        for (auto& t : threads) t.join();
    }
    PoolBlockCache::release();
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(PoolBlockCache::heldBytes(), 0);
    EXPECT_EQ(poolUsed(), usedBefore);
}

// The pool runs out while other threads hold full caches: the refusing thread gets null (it can
// only empty its own cache), the others' blocks stay theirs and still serve them, and the free
// figure is exactly what the caches hold.
TEST(PoolBlockCacheConcurrencyTest, ExhaustionWhileOtherThreadsHoldCachedBlocks) {
    SKIP_WITHOUT_POOL();
    constexpr int kHolders = 4;
    PoolBlockCache::release();
    const std::int64_t usedBefore = poolUsed();
    std::atomic<int> servedFromCache{0};
    std::int64_t heldWhileFull = 0;
    std::int64_t freeWhileFull = 0;
    void* refused = nullptr;
    {
        std::barrier sync(kHolders + 1);
        std::vector<std::thread> holders;
        for (int i = 0; i < kHolders; ++i) {
            holders.emplace_back([&] {
                fillOwnCache();
                sync.arrive_and_wait();  // the main thread fills the pool
                sync.arrive_and_wait();
                void* taken[std::size(kClassSizes)];
                for (std::size_t k = 0; k < std::size(kClassSizes); ++k) {
                    taken[k] = allocator().reallocate(nullptr, kClassSizes[k]);
                    if (taken[k] != nullptr) ++servedFromCache;
                }
                for (void* p : taken) allocator().reallocate(p, 0);
                sync.arrive_and_wait();
            });
        }
        pool_probe::BlockChain all;
        sync.arrive_and_wait();
        all.takeAll(0x100000, 8);
        refused = allocator().reallocate(nullptr, 8);
        heldWhileFull = PoolBlockCache::heldBytes();
        freeWhileFull = freeMemory();
        sync.arrive_and_wait();
        sync.arrive_and_wait();
        all.freeAll();
        for (auto& t : holders) t.join();
    }
    PoolBlockCache::release();
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(heldWhileFull, kHolders * kFullCache);
    EXPECT_EQ(freeWhileFull, kFigureOfAFullPool + kHolders * kFullCache);
    EXPECT_EQ(servedFromCache.load(), kHolders * static_cast<int>(std::size(kClassSizes)));
    EXPECT_EQ(PoolBlockCache::heldBytes(), 0);
    EXPECT_EQ(poolUsed(), usedBefore);
}

// At most 32 threads hold caches at once, the main thread here among them; a thread beyond them
// frees straight into the pool. So the threads' caches never hold more than 32 * 97792 bytes.
TEST(PoolBlockCacheConcurrencyTest, AtMost32ThreadsHoldCaches) {
    SKIP_WITHOUT_POOL();
    constexpr int kWorkers = 32;
    static_assert(PoolBlockCache::kMostCachingThreads == 32);
    allocator().reallocate(allocator().reallocate(nullptr, 8), 0);  // the main thread holds a record
    PoolBlockCache::release();
    const std::int64_t usedBefore = poolUsed();
    std::int64_t heldByWorkers = 0;
    std::int64_t usedByWorkers = 0;
    {
        std::barrier sync(kWorkers + 1);
        std::vector<std::thread> workers;
        for (int i = 0; i < kWorkers; ++i) {
            workers.emplace_back([&sync] {
                fillOwnCache();
                sync.arrive_and_wait();
                sync.arrive_and_wait();
            });
        }
        sync.arrive_and_wait();
        PoolBlockCache::release();
        heldByWorkers = PoolBlockCache::heldBytes();
        usedByWorkers = poolUsed();
        sync.arrive_and_wait();
        for (auto& t : workers) t.join();
    }
    PoolBlockCache::release();
    EXPECT_EQ(heldByWorkers, (kWorkers - 1) * kFullCache);
    // What the workers hold, plus their thread objects, which are still in use.
    EXPECT_GE(usedByWorkers - usedBefore, (kWorkers - 1) * kFullCache);
    EXPECT_LT(usedByWorkers - usedBefore, kWorkers * kFullCache);
    EXPECT_EQ(PoolBlockCache::heldBytes(), 0);
    EXPECT_EQ(poolUsed(), usedBefore);
}
