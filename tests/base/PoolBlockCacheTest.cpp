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

// A class keeps at most 64 blocks, and the classes above 256 bytes at most 8 KiB; what does not fit
// goes to the pool. With every class full a thread holds 64 * (8 + ... + 256) + 4 * 8192 = 65024
// bytes.
TEST(PoolBlockCacheTest, EachClassIsBounded) {
    SKIP_WITHOUT_POOL();
    struct Bound {
        unsigned int size;
        int limit;
    };
    constexpr Bound kBounds[] = {{8, 64}, {16, 64}, {32, 64}, {64, 64}, {128, 64},
                                 {256, 64}, {512, 16}, {1024, 8}, {2048, 4}, {4096, 2}};
    constexpr int kFreed = 70;
    PoolBlockCache::release();
    const std::int64_t usedBefore = poolUsed();
    std::int64_t expectedHeld = 0;
    for (const Bound& b : kBounds) {
        void* blocks[kFreed];
        for (void*& p : blocks) p = allocator().reallocate(nullptr, b.size);
        const std::int64_t heldBefore = PoolBlockCache::heldBytes();
        for (void* p : blocks) allocator().reallocate(p, 0);
        const std::int64_t held = PoolBlockCache::heldBytes() - heldBefore;
        EXPECT_EQ(held, std::int64_t{b.limit} * b.size) << b.size;
        expectedHeld += std::int64_t{b.limit} * b.size;
    }
    const std::int64_t heldAll = PoolBlockCache::heldBytes();
    const std::int64_t usedFull = poolUsed();
    PoolBlockCache::release();
    const std::int64_t usedAfter = poolUsed();

    EXPECT_EQ(expectedHeld, 65024);
    EXPECT_EQ(heldAll, 65024);
    EXPECT_EQ(static_cast<std::int64_t>(PoolBlockCache::mostBytesPerThread()), 65024);
    EXPECT_EQ(usedFull - usedBefore, 65024);
    EXPECT_EQ(usedAfter, usedBefore);
    EXPECT_EQ(PoolBlockCache::heldBytes(), 0);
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

// When the pool refuses a request, the refusing thread's cached blocks go back to it and the request
// is tried once more. The fixture leaves the pool with no free block of 4 KiB or more but the pieces
// of one 1 MiB region, two of which wait in the thread's cache: only with them back does the pool
// have a 1 MiB block again.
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
    EXPECT_EQ(held, 2 * kPiece);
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
