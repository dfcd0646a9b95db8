#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdint>
#include <thread>
#include <vector>

#include "PoolProbe.h"
#include "base/KESTByteAllocator.h"
#include "base/MemoryFigures.h"

using com::kest::base::getKESTByteAllocator;
using pool_probe::fill;
using pool_probe::holds;

namespace {
constexpr int kThreads = 8;

// Each thread keeps a ring of live blocks of changing sizes, fills each with its own pattern and
// checks it before resizing or freeing: overlapping blocks would show up as foreign bytes.
int churn(unsigned thread) {
    constexpr unsigned kLive = 32;
    constexpr unsigned kRounds = 4000;
    void* blocks[kLive] = {};
    unsigned sizes[kLive] = {};
    int faults = 0;
    auto& allocator = getKESTByteAllocator();
    for (unsigned round = 0; round < kRounds; ++round) {
        const unsigned slot = round % kLive;
        const unsigned seed = thread * 131 + slot;
        if (blocks[slot] != nullptr) {
            if (!holds(blocks[slot], sizes[slot], seed)) ++faults;
            if (round % 3 == 0) {
                const unsigned grown = sizes[slot] * 2 + 8;
                void* q = allocator.reallocate(blocks[slot], grown);
                if (q == nullptr || !holds(q, sizes[slot], seed)) {
                    ++faults;
                } else {
                    blocks[slot] = q;
                    sizes[slot] = grown;
                    fill(q, grown, seed);
                    continue;
                }
            }
            allocator.reallocate(blocks[slot], 0);
            blocks[slot] = nullptr;
        }
        sizes[slot] = 8u + (round * 37u + thread * 11u) % 3000u;
        blocks[slot] = allocator.reallocate(nullptr, sizes[slot]);
        if (blocks[slot] == nullptr) {
            ++faults;
            continue;
        }
        fill(blocks[slot], sizes[slot], seed);
    }
    for (unsigned slot = 0; slot < kLive; ++slot) {
        if (blocks[slot] == nullptr) continue;
        if (!holds(blocks[slot], sizes[slot], thread * 131 + slot)) ++faults;
        allocator.reallocate(blocks[slot], 0);
    }
    return faults;
}

}  // namespace

TEST(ConcurrencyTest, ThreadsAllocateFillCheckAndFreeTogether) {
    std::atomic<int> faults{0};
    const std::int64_t before = com::kest::base::freeMemory();
    {
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < kThreads; ++i) threads.emplace_back([&faults, i] { faults += churn(i); });
        for (auto& t : threads) t.join();
    }
    const std::int64_t after = com::kest::base::freeMemory();
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(after, before);  // every pool block came back
}

// The cap is checked and counted in one step: of 8 threads asking at once, exactly one gets a block.
TEST(ConcurrencyTest, CapHoldsWhenThreadsAskForLargeBlocksAtOnce) {
    std::barrier sync(kThreads);
    std::atomic<int> granted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            sync.arrive_and_wait();
            void* p = getKESTByteAllocator().reallocate(nullptr, 0xA00000);
            if (p != nullptr) ++granted;
            sync.arrive_and_wait();  // hold the block until every thread has asked
            getKESTByteAllocator().reallocate(p, 0);
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(granted.load(), 1);
    EXPECT_EQ(pool_probe::heapBytes(), 0u);
}
