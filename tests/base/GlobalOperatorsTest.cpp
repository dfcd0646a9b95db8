#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "PoolProbe.h"
#include "base/MemoryFigures.h"

using pool_probe::heapBytes;
using pool_probe::inPool;

namespace {

struct alignas(64) Wide {
    unsigned char bytes[64];
};

// Sizes pass through a volatile so that the compiler can neither fold nor drop the calls.
volatile std::size_t sink;
std::size_t opaque(std::size_t n) {
    sink = n;
    return sink;
}

bool alignedTo(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

class GlobalOperatorsTest : public ::testing::Test {};

}  // namespace

TEST_F(GlobalOperatorsTest, NewAndDeleteGoThroughTheProcessAllocator) {
    SKIP_WITHOUT_POOL();
    const std::int64_t before = com::kest::base::freeMemory();
    char* text = new char[opaque(1000)];
    const std::int64_t during = com::kest::base::freeMemory();
    const bool pooled = inPool(text);
    delete[] text;
    const std::int64_t after = com::kest::base::freeMemory();

    EXPECT_TRUE(pooled);
    EXPECT_EQ(before - during, 1024);
    EXPECT_EQ(after, before);
}

TEST_F(GlobalOperatorsTest, LargeNewComesFromTheCappedHeap) {
    const std::size_t before = heapBytes();
    void* p = ::operator new(opaque(0xA00000));
    const std::size_t during = heapBytes();
    ::operator delete(p);
    EXPECT_EQ(during - before, 0xA00000u);
    EXPECT_EQ(heapBytes(), before);
}

TEST_F(GlobalOperatorsTest, ImpossibleSizeThrowsAndNothrowYieldsNull) {
    // Beyond 32 bits, beyond the private heap's cap, and the largest size_t.
    for (std::size_t size : {std::size_t{1} << 40, std::size_t{0xF00001}, ~std::size_t{0}}) {
        EXPECT_THROW(sink = reinterpret_cast<std::uintptr_t>(::operator new(opaque(size))), std::bad_alloc) << size;
        EXPECT_THROW(sink = reinterpret_cast<std::uintptr_t>(::operator new[](opaque(size))), std::bad_alloc)
            << size;
        EXPECT_EQ(::operator new(opaque(size), std::nothrow), nullptr) << size;
        EXPECT_EQ(::operator new[](opaque(size), std::nothrow), nullptr) << size;
        EXPECT_THROW(sink = reinterpret_cast<std::uintptr_t>(::operator new(opaque(size), std::align_val_t{64})),
                     std::bad_alloc)
            << size;
        EXPECT_EQ(::operator new(opaque(size), std::align_val_t{64}, std::nothrow), nullptr) << size;
    }
}

TEST_F(GlobalOperatorsTest, ZeroSizeNewGivesDistinctBlocksAndDeleteOfNullDoesNothing) {
    void* a = ::operator new(opaque(0));
    void* b = ::operator new(opaque(0));
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_NE(a, b);
    ::operator delete(a);
    ::operator delete(b);
    ::operator delete(nullptr);
    ::operator delete[](nullptr);
    ::operator delete(nullptr, std::align_val_t{64});
}

TEST_F(GlobalOperatorsTest, OverAlignedTypesAreAligned) {
    Wide* one = new Wide;
    Wide* many = new Wide[5];
    EXPECT_TRUE(alignedTo(one, 64));
    EXPECT_TRUE(alignedTo(many, 64));
    many[4].bytes[63] = 1;
    delete one;
    delete[] many;
}

TEST_F(GlobalOperatorsTest, AlignedFormsHonourEveryAlignment) {
    for (std::size_t alignment : {8u, 16u, 32u, 64u, 256u, 4096u}) {
        for (std::size_t size : {1u, 24u, 1000u}) {
            void* p = ::operator new(opaque(size), std::align_val_t{alignment});
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(alignedTo(p, alignment)) << size << " at " << alignment;
            static_cast<unsigned char*>(p)[size - 1] = 0xFF;
            ::operator delete(p, std::align_val_t{alignment});
            void* q = ::operator new[](opaque(size), std::align_val_t{alignment}, std::nothrow);
            ASSERT_NE(q, nullptr);
            EXPECT_TRUE(alignedTo(q, alignment)) << size << " at " << alignment;
            ::operator delete[](q, size, std::align_val_t{alignment});
        }
    }
}

// Over-aligned blocks are carved out of a larger pool block, which the delete must return whole.
TEST_F(GlobalOperatorsTest, AlignedDeleteReturnsTheWholeBlock) {
    SKIP_WITHOUT_POOL();
    const std::int64_t before = com::kest::base::freeMemory();
    void* p = ::operator new(opaque(1000), std::align_val_t{256});
    const bool pooled = inPool(p);
    ::operator delete(p, std::align_val_t{256});
    const std::int64_t after = com::kest::base::freeMemory();
    EXPECT_TRUE(pooled);
    EXPECT_EQ(after, before);
}
