#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "PoolProbe.h"
#include "base/KESTByteAllocator.h"
#include "base/MemoryFigures.h"

using namespace com::kest::base;
using pool_probe::fill;
using pool_probe::heapBytes;
using pool_probe::holds;
using pool_probe::inPool;

namespace {
KESTByteAllocator& allocator() { return getKESTByteAllocator(); }
}  // namespace

TEST(KESTByteAllocatorTest, GetterReturnsTheOneAllocator) {
    EXPECT_EQ(&getKESTByteAllocator(), &getKESTByteAllocator());
}

// The threshold: below 0xA00000 from the pool, from 0xA00000 on from the counted private heap.
TEST(KESTByteAllocatorTest, RoutesNewBlocksBySize) {
    SKIP_WITHOUT_POOL();
    struct Case {
        unsigned int size;
        bool pool;
    };
    const Case cases[] = {{1, true}, {16, true}, {0x9FFFFF, true}, {0xA00000, false}, {0xC00000, false}};
    for (const Case& c : cases) {
        const std::size_t heapBefore = heapBytes();
        void* p = allocator().reallocate(nullptr, c.size);
        const std::size_t heapDuring = heapBytes();
        const bool pooled = inPool(p);
        ASSERT_NE(p, nullptr) << c.size;
        allocator().reallocate(p, 0);
        EXPECT_EQ(pooled, c.pool) << c.size;
        EXPECT_EQ(heapDuring - heapBefore, c.pool ? 0u : c.size) << c.size;
        EXPECT_EQ(heapBytes(), heapBefore) << c.size;
    }
}

// The pool's control bytes leave room for exactly one 16 MiB block, which a block grown to
// 0xB00000 takes; it is still resized inside the pool.
TEST(KESTByteAllocatorTest, PoolBlockGrownPastTheThresholdStaysInThePool) {
    SKIP_WITHOUT_POOL();
    const std::size_t heapBefore = heapBytes();
    void* first = allocator().reallocate(nullptr, 1000);
    ASSERT_NE(first, nullptr);
    fill(first, 1000, 1);
    void* grown = allocator().reallocate(first, 0xB00000);
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(inPool(grown));
    EXPECT_EQ(heapBytes(), heapBefore);
    EXPECT_TRUE(holds(grown, 1000, 1));
    fill(grown, 0xB00000, 2);

    void* second = allocator().reallocate(nullptr, 1000);
    ASSERT_NE(second, nullptr);
    fill(second, 1000, 3);
    EXPECT_EQ(allocator().reallocate(second, 0xB00000), nullptr);
    EXPECT_TRUE(holds(second, 1000, 3));
    EXPECT_TRUE(holds(grown, 0xB00000, 2));
    EXPECT_EQ(heapBytes(), heapBefore);

    allocator().reallocate(second, 0);
    allocator().reallocate(grown, 0);
}

TEST(KESTByteAllocatorTest, HeapBlockShrunkBelowTheThresholdStaysOnTheHeap) {
    SKIP_WITHOUT_POOL();
    const std::size_t heapBefore = heapBytes();
    void* large = allocator().reallocate(nullptr, 0xA00000);
    ASSERT_NE(large, nullptr);
    fill(large, 16, 4);
    void* shrunk = allocator().reallocate(large, 16);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_FALSE(inPool(shrunk));
    EXPECT_EQ(heapBytes() - heapBefore, 16u);
    EXPECT_TRUE(holds(shrunk, 16, 4));
    allocator().reallocate(shrunk, 0);
    EXPECT_EQ(heapBytes(), heapBefore);
}

TEST(KESTByteAllocatorTest, ReallocateWithNullOrZero) {
    const std::size_t heapBefore = heapBytes();
    const std::int64_t freeBefore = freeMemory();
    // reallocate(null, 0) allocates nothing.
    void* none = allocator().reallocate(nullptr, 0);
    const std::int64_t freeAfterNone = freeMemory();
    // reallocate(null, n) is a new writable block; reallocate(p, 0) frees it and yields null.
    auto* small = static_cast<unsigned char*>(allocator().reallocate(nullptr, 100));
    auto* large = static_cast<unsigned char*>(allocator().reallocate(nullptr, 0xA00000));
    const std::size_t heapWithLarge = heapBytes();
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    small[0] = 1;
    small[99] = 2;
    large[0] = 3;
    large[0xA00000 - 1] = 4;
    const int sum = small[0] + small[99] + large[0] + large[0xA00000 - 1];
    void* smallAfterFree = allocator().reallocate(small, 0);
    void* largeAfterFree = allocator().reallocate(large, 0);
    const std::int64_t freeAfter = freeMemory();

    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(freeAfterNone, freeBefore);
    EXPECT_EQ(sum, 10);
    EXPECT_EQ(heapWithLarge - heapBefore, 0xA00000u);
    EXPECT_EQ(smallAfterFree, nullptr);
    EXPECT_EQ(largeAfterFree, nullptr);
    EXPECT_EQ(freeAfter, freeBefore);
    EXPECT_EQ(heapBytes(), heapBefore);
}

TEST(KESTByteAllocatorTest, ResizeKeepsContents) {
    const unsigned int sizes[] = {24, 1000, 5000, 100, 0x20000, 8};
    void* p = allocator().reallocate(nullptr, 16);
    ASSERT_NE(p, nullptr);
    fill(p, 16, 5);
    std::size_t kept = 16;
    for (unsigned int size : sizes) {
        void* q = allocator().reallocate(p, size);
        ASSERT_NE(q, nullptr) << size;
        EXPECT_TRUE(holds(q, kept < size ? kept : size, 5)) << size;
        fill(q, size, 5);
        p = q;
        kept = size;
    }
    allocator().reallocate(p, 0);
}

// A resize that cannot be had yields null and leaves the old block as it was. (Without a pool a
// small block is glibc's, whose resizes are not capped.)
TEST(KESTByteAllocatorTest, ImpossibleResizeOfAPoolBlockLeavesItIntact) {
    SKIP_WITHOUT_POOL();
    void* small = allocator().reallocate(nullptr, 1000);
    ASSERT_NE(small, nullptr);
    fill(small, 1000, 6);
    EXPECT_EQ(allocator().reallocate(small, 0xFFFFFFFFu), nullptr);
    EXPECT_TRUE(holds(small, 1000, 6));
    allocator().reallocate(small, 0);
}

TEST(KESTByteAllocatorTest, ImpossibleResizeOfAHeapBlockLeavesItIntact) {
    const std::size_t heapBefore = heapBytes();
    void* large = allocator().reallocate(nullptr, 0xA00000);
    ASSERT_NE(large, nullptr);
    fill(large, 0xA00000, 7);
    EXPECT_EQ(allocator().reallocate(large, 0xFFFFFFFFu), nullptr);
    EXPECT_TRUE(holds(large, 0xA00000, 7));
    EXPECT_EQ(heapBytes() - heapBefore, 0xA00000u);
    allocator().reallocate(large, 0);
}

// memsys5 hands out power-of-two blocks: 1000 bytes take 1024, 5000 bytes take 8192.
TEST(KESTByteAllocatorTest, FreeMemoryCountsRoundedPoolBlocksOnly) {
    SKIP_WITHOUT_POOL();
    // No assertion between the measured calls: the test framework allocates from the pool too.
    const std::int64_t before = freeMemory();
    void* p = allocator().reallocate(nullptr, 1000);
    const std::int64_t with1000 = freeMemory();
    void* q = allocator().reallocate(p, 5000);
    const std::int64_t with5000 = freeMemory();
    void* large = allocator().reallocate(nullptr, 0xA00000);
    const std::int64_t withLarge = freeMemory();
    allocator().reallocate(large, 0);
    allocator().reallocate(q, 0);
    const std::int64_t after = freeMemory();

    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(before - with1000, 1024);
    EXPECT_EQ(before - with5000, 8192);
    EXPECT_EQ(withLarge, with5000);
    EXPECT_EQ(after, before);
}

TEST(KESTByteAllocatorTest, TotalMemoryIsThePoolSize) {
    EXPECT_EQ(totalMemory(), 0x1FFFFFF);
    void* large = allocator().reallocate(nullptr, 0xA00000);
    EXPECT_EQ(totalMemory(), 0x1FFFFFF);
    allocator().reallocate(large, 0);
}

#ifdef VELMO_FORCE_NO_POOL
TEST(KESTByteAllocatorTest, WithoutPoolFreeMemoryIsThePoolSize) {
    EXPECT_FALSE(processBackend().hasPool());
    void* p = allocator().reallocate(nullptr, 1000);
    EXPECT_EQ(freeMemory(), 0x1FFFFFF);
    allocator().reallocate(p, 0);
}
#endif

// At most 0xF00000 bytes of private-heap blocks live at once.
TEST(KESTByteAllocatorTest, PrivateHeapIsCapped) {
    void* first = allocator().reallocate(nullptr, 0xA00000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(allocator().reallocate(nullptr, 0xA00000), nullptr);

    // Growing to exactly the cap fits; one byte more does not, and the block stays.
    fill(first, 64, 8);
    void* full = allocator().reallocate(first, 0xF00000);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(allocator().reallocate(full, 0xF00001), nullptr);
    EXPECT_TRUE(holds(full, 64, 8));
    allocator().reallocate(full, 0);

    void* second = allocator().reallocate(nullptr, 0xA00000);
    EXPECT_NE(second, nullptr);
    allocator().reallocate(second, 0);
}

TEST(KESTByteAllocatorTest, AllocateWithAHintResizesTheHint) {
    void* p = allocator().allocate(100);
    ASSERT_NE(p, nullptr);
    fill(p, 100, 9);
    void* q = allocator().allocate(3000, p);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(holds(q, 100, 9));
    allocator().deallocate(q);
    allocator().deallocate(nullptr);
}

TEST(KESTByteAllocatorTest, SmallBlocksAreAlignedTo16Bytes) {
    for (unsigned int size : {9u, 16u, 24u, 40u, 100u, 1000u, 4097u}) {
        void* p = allocator().reallocate(nullptr, size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
        allocator().reallocate(p, 0);
    }
}

// The C entry point behaves as reallocate.
TEST(KESTByteAllocatorTest, ReallocBytesFollowsReallocate) {
    const std::int64_t before = freeMemory();
    void* none = reallocBytes(nullptr, 0);
    void* p = reallocBytes(nullptr, 1000);
    ASSERT_NE(p, nullptr);
    fill(p, 1000, 10);
    void* q = reallocBytes(p, 2000);
    ASSERT_NE(q, nullptr);
    const bool kept = holds(q, 1000, 10);
    void* freed = reallocBytes(q, 0);
    const std::int64_t after = freeMemory();

    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(kept);
    EXPECT_EQ(freed, nullptr);
    EXPECT_EQ(after, before);
}

TEST(KESTByteAllocatorTest, ReallocBytesUsesThePool) {
    SKIP_WITHOUT_POOL();
    void* p = reallocBytes(nullptr, 1000);
    const bool pooled = inPool(p);
    reallocBytes(p, 0);
    EXPECT_TRUE(pooled);
}
