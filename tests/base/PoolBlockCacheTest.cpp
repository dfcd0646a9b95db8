#include "base/PoolBlockCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "PoolProbe.h"
#include "base/KESTByteAllocator.h"
#include "base/MemoryFigures.h"

using namespace com::kest::base;
using pool_probe::fill;
using pool_probe::holds;
using pool_probe::inPool;
using pool_probe::poolUsed;

// No assertion between measured calls: the test framework allocates from the pool too. Each test
// first gives the thread's cached blocks back, so that it starts from an empty cache.
namespace {

KESTByteAllocator& allocator() { return getKESTByteAllocator(); }

// The pool's block for a request: the next power of two, at least 8 bytes (memsys5 with 8-byte
// atoms). Worked out by hand; blocks up to 4096 bytes are cached.
struct SizeCase {
    unsigned int request;
    std::int64_t poolSize;
    bool cached;
};
constexpr SizeCase kSizes[] = {
    {1, 8, true},        {8, 8, true},       {9, 16, true},        {16, 16, true},       {100, 128, true},
    {1000, 1024, true},  {2049, 4096, true}, {4096, 4096, true},   {4097, 8192, false},  {20000, 32768, false},
};

}  // namespace

// A freed block stays with the thread (SQLite still counts it as handed out) but is free memory
// all the same; the next request of its class gets it back, and releasing the cache returns it.
TEST(PoolBlockCacheTest, CachedBlocksCountAsFreeMemory) {
    SKIP_WITHOUT_POOL();
    for (const SizeCase& c : kSizes) {
        PoolBlockCache::release();
        const std::int64_t usedBefore = poolUsed();
        const std::int64_t freeBefore = freeMemory();
        void* p = allocator().reallocate(nullptr, c.request);
        const std::int64_t usedWith = poolUsed();
        const std::int64_t freeWith = freeMemory();
        allocator().reallocate(p, 0);
        const std::int64_t usedFreed = poolUsed();
        const std::int64_t freeFreed = freeMemory();
        const std::int64_t held = PoolBlockCache::heldBytes();
        void* again = allocator().reallocate(nullptr, c.request);
        const std::int64_t usedAgain = poolUsed();
        const std::int64_t freeAgain = freeMemory();
        allocator().reallocate(again, 0);
        PoolBlockCache::release();
        const std::int64_t usedAfter = poolUsed();
        const std::int64_t freeAfter = freeMemory();

        ASSERT_NE(p, nullptr) << c.request;
        EXPECT_TRUE(inPool(p)) << c.request;
        EXPECT_EQ(usedWith - usedBefore, c.poolSize) << c.request;
        EXPECT_EQ(freeBefore - freeWith, c.poolSize) << c.request;
        EXPECT_EQ(usedFreed - usedBefore, c.cached ? c.poolSize : 0) << c.request;
        EXPECT_EQ(held, c.cached ? c.poolSize : 0) << c.request;
        EXPECT_EQ(freeFreed, freeBefore) << c.request;
        if (c.cached) {
            EXPECT_EQ(again, p) << c.request;
            EXPECT_EQ(usedAgain, usedWith) << c.request;
        }
        EXPECT_EQ(freeBefore - freeAgain, c.poolSize) << c.request;
        EXPECT_EQ(usedAfter, usedBefore) << c.request;
        EXPECT_EQ(freeAfter, freeBefore) << c.request;
    }
}

// A thread keeps up to 16 KiB of a class, at most 64 blocks; the class's next blocks go to the
// thread's shard of the central lists, which holds up to 256 KiB, at most 256 blocks of a class;
// what does not fit there goes to the pool. By hand: the thread limits are 64 blocks up to 256
// bytes, then 32, 16, 8 and 4 (16 KiB each), 97792 bytes in all; the shard limits are 256 blocks
// up to 1024 bytes, then 128 and 64 (256 KiB each).
TEST(PoolBlockCacheTest, EachClassIsBounded) {
    SKIP_WITHOUT_POOL();
    struct Bound {
        unsigned int size;
        int threadLimit;
        int shardLimit;
    };
    constexpr Bound kBounds[] = {{8, 64, 256},   {16, 64, 256},  {32, 64, 256},   {64, 64, 256},  {128, 64, 256},
                                 {256, 64, 256}, {512, 32, 256}, {1024, 16, 256}, {2048, 8, 128}, {4096, 4, 64}};
    constexpr int kMostFreed = 64 + 256 + 10;
    std::int64_t threadBytes = 0;
    for (const Bound& b : kBounds) {
        PoolBlockCache::release();
        const std::int64_t usedBefore = poolUsed();
        const int freed = b.threadLimit + b.shardLimit + 10;
        void* blocks[kMostFreed];
        for (int i = 0; i < freed; ++i) blocks[i] = allocator().reallocate(nullptr, b.size);
        for (int i = 0; i < freed; ++i) allocator().reallocate(blocks[i], 0);
        const std::int64_t held = PoolBlockCache::heldBytes();
        const std::int64_t central = PoolBlockCache::centralBytes();
        const std::int64_t usedFull = poolUsed();
        PoolBlockCache::release();
        const std::int64_t usedAfter = poolUsed();

        EXPECT_EQ(held, std::int64_t{b.threadLimit + b.shardLimit} * b.size) << b.size;
        EXPECT_EQ(central, std::int64_t{b.shardLimit} * b.size) << b.size;
        EXPECT_EQ(usedFull - usedBefore, held) << b.size;
        EXPECT_EQ(usedAfter, usedBefore) << b.size;
        EXPECT_EQ(PoolBlockCache::heldBytes(), 0) << b.size;
        threadBytes += std::int64_t{b.threadLimit} * b.size;
    }
    EXPECT_EQ(threadBytes, 97792);
    EXPECT_EQ(static_cast<std::int64_t>(PoolBlockCache::mostBytesPerThread()), 97792);
}

// The shard's 256 KiB are shared by its classes: once 1024-byte blocks fill it, smaller blocks
// beyond the thread's own limit go to the pool.
TEST(PoolBlockCacheTest, ShardBytesAreSharedByItsClasses) {
    SKIP_WITHOUT_POOL();
    PoolBlockCache::release();
    const std::int64_t usedBefore = poolUsed();
    void* large[16 + 256];
    for (void*& p : large) p = allocator().reallocate(nullptr, 1024);
    for (void* p : large) allocator().reallocate(p, 0);
    const std::int64_t centralFull = PoolBlockCache::centralBytes();
    void* small[64 + 32];
    for (void*& p : small) p = allocator().reallocate(nullptr, 64);
    for (void* p : small) allocator().reallocate(p, 0);
    const std::int64_t central = PoolBlockCache::centralBytes();
    const std::int64_t held = PoolBlockCache::heldBytes();
    const std::int64_t used = poolUsed();
    PoolBlockCache::release();

    EXPECT_EQ(centralFull, 262144);
    EXPECT_EQ(central, 262144);
    EXPECT_EQ(held, 262144 + 16 * 1024 + 64 * 64);
    EXPECT_EQ(used - usedBefore, held);
    EXPECT_EQ(poolUsed(), usedBefore);
}

// A grown block of a cached class moves through the cache: the old block waits there for the next
// request of its class. A shrunk block stays where it is, as the pool keeps it.
TEST(PoolBlockCacheTest, ResizeMovesBetweenCachedClasses) {
    SKIP_WITHOUT_POOL();
    PoolBlockCache::release();
    const std::int64_t freeBefore = freeMemory();
    void* small = allocator().reallocate(nullptr, 100);
    ASSERT_NE(small, nullptr);
    fill(small, 100, 11);
    void* grown = allocator().reallocate(small, 1000);
    ASSERT_NE(grown, nullptr);
    const std::int64_t freeGrown = freeMemory();
    EXPECT_NE(grown, small);
    EXPECT_TRUE(holds(grown, 100, 11));
    EXPECT_EQ(freeBefore - freeGrown, 1024);

    void* reused = allocator().reallocate(nullptr, 120);
    EXPECT_EQ(reused, small);
    allocator().reallocate(reused, 0);

    fill(grown, 1000, 12);
    void* shrunk = allocator().reallocate(grown, 10);
    EXPECT_EQ(shrunk, grown);
    EXPECT_TRUE(holds(shrunk, 1000, 12));
    EXPECT_EQ(freeMemory(), freeGrown);

    // Past the cached classes the pool resizes the block; the figures follow its new size.
    void* large = allocator().reallocate(shrunk, 5000);
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(holds(large, 1000, 12));
    EXPECT_TRUE(inPool(large));
    EXPECT_EQ(freeBefore - freeMemory(), 8192);
    allocator().reallocate(large, 0);
    EXPECT_EQ(freeMemory(), freeBefore);
}

// When the pool refuses a request, the refusing thread's cached blocks and the central lists go
// back to it and the request is tried once more. The fixture leaves the pool with no free block of
// 4 KiB or more but the pieces of one 1 MiB region, 4 of which wait in the thread's cache and 64 in
// its shard: only with them back does the pool have a 1 MiB block again.
class RefusedRequestTest : public ::testing::Test {
protected:
    static constexpr unsigned int kRegion = 0x100000;
    static constexpr unsigned int kPiece = 4096;
    static constexpr int kPieces = kRegion / kPiece;

    void SetUp() override {
        if (!processBackend().hasPool()) GTEST_SKIP() << "no pool in this build";
        PoolBlockCache::release();
        usedBefore_ = poolUsed();
        outside_ = allocator().reallocate(nullptr, 0x2000);
        region_ = allocator().reallocate(nullptr, kRegion);
        ASSERT_NE(outside_, nullptr);
        ASSERT_NE(region_, nullptr);
        rest_.takeAll(kRegion, kPiece);
        allocator().reallocate(region_, 0);

        void* pieces[kPieces];
        for (void*& p : pieces) {
            p = allocator().reallocate(nullptr, kPiece);
            const auto offset = static_cast<unsigned char*>(p) - static_cast<unsigned char*>(region_);
            if (p != nullptr && offset >= 0 && offset < kRegion) ++piecesInRegion_;
        }
        for (void* p : pieces) allocator().reallocate(p, 0);
        void* refused = sqlite3_malloc64(kRegion);  // the pool alone has no room
        poolAloneRefuses_ = refused == nullptr;
        if (refused != nullptr) sqlite3_free(refused);
    }

    void TearDown() override {
        if (!processBackend().hasPool()) return;
        rest_.freeAll();
        PoolBlockCache::release();
        EXPECT_EQ(poolUsed(), usedBefore_);
    }

    void expectTheFixtureHolds() {
        EXPECT_EQ(piecesInRegion_, kPieces);
        EXPECT_TRUE(poolAloneRefuses_);
    }

    std::int64_t usedBefore_ = 0;
    void* outside_ = nullptr;  // a block outside the region, taken before it
    void* region_ = nullptr;   // where the region was; its pieces are free or cached now
    pool_probe::BlockChain rest_;
    int piecesInRegion_ = 0;
    bool poolAloneRefuses_ = false;
};

TEST_F(RefusedRequestTest, NewBlock) {
    const std::int64_t held = PoolBlockCache::heldBytes();
    const std::int64_t freeHeld = freeMemory();
    void* whole = allocator().reallocate(nullptr, kRegion);
    const std::int64_t heldAfter = PoolBlockCache::heldBytes();
    const std::int64_t freeWhole = freeMemory();
    allocator().reallocate(whole, 0);
    allocator().reallocate(outside_, 0);

    expectTheFixtureHolds();
    EXPECT_EQ(held, (4 + 64) * kPiece);
    EXPECT_EQ(whole, region_);
    EXPECT_EQ(heldAfter, 0);
    EXPECT_EQ(freeHeld - freeWhole, kRegion);  // the cached pieces were counted as free
}

TEST_F(RefusedRequestTest, Resize) {
    fill(outside_, 0x2000, 13);
    void* grown = allocator().reallocate(outside_, kRegion / 2 + 1);
    const std::int64_t heldAfter = PoolBlockCache::heldBytes();
    const bool kept = grown != nullptr && holds(grown, 0x2000, 13);
    allocator().reallocate(grown != nullptr ? grown : outside_, 0);

    expectTheFixtureHolds();
    EXPECT_EQ(grown, region_);
    EXPECT_TRUE(kept);
    EXPECT_EQ(heldAfter, 0);
}
