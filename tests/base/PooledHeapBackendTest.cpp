#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/MemoryFigures.h"
#include "base/PooledHeapBackend.h"
#include "runtime/platform/HeapPrimitives.h"
#include "runtime/platform/VirtualMemory.h"

using namespace com::kest::base;
namespace platform = com::kest::platform;

// Backends of the test's own over a recording table. Their set-up never reaches SQLite; their
// blocks all come from the table's heap entries.
namespace {

struct Record {
    int reserves = 0;
    int commits = 0;
    int releases = 0;
    void* released = nullptr;
    std::size_t releasedSize = 0;
    void* reserved = nullptr;
    int heapAllocations = 0;
    int heapFrees = 0;
    void* lastAllocated = nullptr;
    void* lastFreed = nullptr;
    void* lastResized = nullptr;
    bool failHeap = false;
};
Record record;

void* reserveFails(std::size_t) {
    ++record.reserves;
    return nullptr;
}
void* reserveReal(std::size_t size) {
    ++record.reserves;
    record.reserved = platform::reserveAddressSpace(size);
    return record.reserved;
}
void* commitFails(void*, std::size_t) {
    ++record.commits;
    return nullptr;
}
void* commitReal(void* address, std::size_t size) {
    ++record.commits;
    return platform::commitAddressSpace(address, size);
}
bool releaseRecorded(void* address, std::size_t size) {
    ++record.releases;
    record.released = address;
    record.releasedSize = size;
    return platform::releaseAddressSpace(address, size);
}
void* heapAllocateRecorded(std::size_t size) {
    if (record.failHeap) return nullptr;
    ++record.heapAllocations;
    record.lastAllocated = platform::heapAllocate(size);
    return record.lastAllocated;
}
void* heapReallocateRecorded(void* p, std::size_t size) {
    if (record.failHeap) return nullptr;
    record.lastResized = platform::heapReallocate(p, size);
    return record.lastResized;
}
void heapFreeRecorded(void* p) {
    ++record.heapFrees;
    record.lastFreed = p;
    platform::heapFree(p);
}

constexpr PlatformPrimitives kReserveFails{reserveFails,          commitReal,       releaseRecorded,
                                           heapAllocateRecorded, heapReallocateRecorded, heapFreeRecorded};
constexpr PlatformPrimitives kCommitFails{reserveReal,           commitFails,      releaseRecorded,
                                          heapAllocateRecorded, heapReallocateRecorded, heapFreeRecorded};
constexpr PlatformPrimitives kAllWork{reserveReal,           commitReal,       releaseRecorded,
                                      heapAllocateRecorded, heapReallocateRecorded, heapFreeRecorded};

class PooledHeapBackendTest : public ::testing::Test {
protected:
    void SetUp() override { record = Record{}; }
};

}  // namespace

TEST_F(PooledHeapBackendTest, FailingReservationLeavesNoPool) {
    PooledHeapBackend backend(kReserveFails, PooledHeapBackend::PoolUse::NoPool);
    EXPECT_EQ(record.reserves, 1);
    EXPECT_EQ(record.commits, 0);
    EXPECT_EQ(record.releases, 0);
    EXPECT_EQ(backend.reservation(), nullptr);
    EXPECT_EQ(backend.poolStart(), nullptr);
    EXPECT_FALSE(backend.hasPool());

    void* p = backend.newBlock(100);
    EXPECT_EQ(p, record.lastAllocated);
    backend.freeBlock(p);
    EXPECT_EQ(record.lastFreed, p);
}

TEST_F(PooledHeapBackendTest, FailingCommitReleasesTheReservation) {
    {
        PooledHeapBackend backend(kCommitFails, PooledHeapBackend::PoolUse::NoPool);
        EXPECT_EQ(record.commits, 1);
        ASSERT_NE(record.reserved, nullptr);
        EXPECT_EQ(record.releases, 1);
        EXPECT_EQ(record.released, record.reserved);
        EXPECT_EQ(record.releasedSize, 0x2000000u);
        EXPECT_EQ(backend.reservation(), record.reserved);  // the field keeps its value
        EXPECT_EQ(backend.poolStart(), nullptr);
    }
    EXPECT_EQ(record.releases, 1);  // not released a second time
}

TEST_F(PooledHeapBackendTest, TestBackendNeverConfiguresThePool) {
    {
        PooledHeapBackend backend(kAllWork, PooledHeapBackend::PoolUse::NoPool);
        EXPECT_EQ(record.commits, 1);
        EXPECT_FALSE(backend.hasPool());
        EXPECT_EQ(record.releases, 1);
        EXPECT_EQ(record.released, record.reserved);
    }
    EXPECT_EQ(record.releases, 1);
}

TEST_F(PooledHeapBackendTest, WithoutPoolEveryBlockIsAGlibcBlock) {
    PooledHeapBackend backend(kCommitFails, PooledHeapBackend::PoolUse::NoPool);
    const std::int64_t poolBefore = freeMemory();
    for (unsigned int size : {4u, 16u, 1000u, 0x9FFFFFu, 0xA00000u}) {
        const int allocations = record.heapAllocations;
        void* p = backend.newBlock(size);
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(p, record.lastAllocated) << size;
        EXPECT_EQ(record.heapAllocations, allocations + 1) << size;
        EXPECT_GE(malloc_usable_size(p), size) << size;  // glibc knows the block
        std::memset(p, 0xAB, size);

        void* q = backend.resizeBlock(p, size + 8);
        ASSERT_NE(q, nullptr) << size;
        EXPECT_EQ(q, record.lastResized) << size;
        backend.freeBlock(q);
        EXPECT_EQ(record.lastFreed, q) << size;
    }
    EXPECT_EQ(freeMemory(), poolBefore);  // the process pool saw none of it
    EXPECT_EQ(backend.newBlock(0), nullptr);
}

TEST_F(PooledHeapBackendTest, WithoutPoolTheCapStillHolds) {
    PooledHeapBackend backend(kReserveFails, PooledHeapBackend::PoolUse::NoPool);
    void* first = backend.newBlock(0xA00000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(backend.privateHeapBytes(), 0xA00000u);
    EXPECT_EQ(backend.newBlock(0xA00000), nullptr);

    // Small blocks stand in for SQLite's own allocator: glibc's, not counted.
    void* small = backend.newBlock(0x9FFFFF);
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(backend.privateHeapBytes(), 0xA00000u);
    backend.freeBlock(small);
    EXPECT_EQ(backend.privateHeapBytes(), 0xA00000u);

    EXPECT_EQ(backend.resizeBlock(first, 0xF00001), nullptr);
    void* shrunk = backend.resizeBlock(first, 16);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(backend.privateHeapBytes(), 16u);
    backend.freeBlock(shrunk);
    EXPECT_EQ(backend.privateHeapBytes(), 0u);

    void* second = backend.newBlock(0xA00000);
    EXPECT_NE(second, nullptr);
    backend.freeBlock(second);
    EXPECT_EQ(backend.privateHeapBytes(), 0u);
}

TEST_F(PooledHeapBackendTest, ForeignBlockIsFreedWithoutTouchingTheCount) {
    PooledHeapBackend backend(kReserveFails, PooledHeapBackend::PoolUse::NoPool);
    void* counted = backend.newBlock(0xA00000);
    ASSERT_NE(counted, nullptr);
    for (std::size_t size : {std::size_t{100}, std::size_t{0xA00000}}) {
        for (bool throughFree : {false, true}) {
            void* foreign = std::malloc(size);
            ASSERT_NE(foreign, nullptr);
            if (throughFree) {
                backend.free(foreign);
            } else {
                backend.freeBlock(foreign);
            }
            EXPECT_EQ(record.lastFreed, foreign);
            EXPECT_EQ(backend.privateHeapBytes(), 0xA00000u) << size;
        }
    }
    backend.freeBlock(counted);
    EXPECT_EQ(backend.privateHeapBytes(), 0u);
}

// When the heap primitives fail, every request yields null and nothing is counted.
TEST_F(PooledHeapBackendTest, FailingHeapYieldsNull) {
    PooledHeapBackend backend(kReserveFails, PooledHeapBackend::PoolUse::NoPool);
    void* kept = backend.newBlock(0xA00000);
    ASSERT_NE(kept, nullptr);
    std::memset(kept, 0x5C, 64);
    record.failHeap = true;
    EXPECT_EQ(backend.newBlock(0xA00000), nullptr);
    EXPECT_EQ(backend.newBlock(16), nullptr);
    EXPECT_EQ(backend.allocate(0xA00000), nullptr);
    EXPECT_EQ(backend.resizeBlock(kept, 0xB00000), nullptr);
    EXPECT_EQ(backend.privateHeapBytes(), 0xA00000u);
    const auto* bytes = static_cast<const unsigned char*>(kept);
    EXPECT_EQ(bytes[0], 0x5C);
    EXPECT_EQ(bytes[63], 0x5C);
    record.failHeap = false;
    backend.freeBlock(kept);
    EXPECT_EQ(backend.privateHeapBytes(), 0u);
}
