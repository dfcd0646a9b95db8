#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "runtime/platform/VirtualMemory.h"

using namespace com::kest::platform;

namespace {
constexpr std::size_t kRange = 1 << 20;
}

TEST(VirtualMemoryTest, CommittedRangeIsWritableUpToItsRoundedPages) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto* base = static_cast<unsigned char*>(reserveAddressSpace(kRange));
    ASSERT_NE(base, nullptr);
    // An unaligned start and length: commit rounds out to whole pages.
    unsigned char* start = base + page + 100;
    const std::size_t size = 2 * page;
    ASSERT_EQ(commitAddressSpace(start, size), start);

    unsigned char* firstPage = base + page;
    unsigned char* endOfPages = base + 4 * page;  // start + size lies inside the fourth page
    for (unsigned char* p = firstPage; p < endOfPages; p += 97) *p = static_cast<unsigned char>(p - base);
    endOfPages[-1] = 0x5A;
    for (unsigned char* p = firstPage; p < endOfPages; p += 97) {
        ASSERT_EQ(*p, static_cast<unsigned char>(p - base));
    }
    EXPECT_EQ(endOfPages[-1], 0x5A);
    EXPECT_TRUE(releaseAddressSpace(base, kRange));
}

TEST(VirtualMemoryTest, ReservedRangeHasNoAccessUntilCommitted) {
    auto* base = static_cast<volatile unsigned char*>(reserveAddressSpace(kRange));
    ASSERT_NE(base, nullptr);
    EXPECT_DEATH(base[kRange / 2] = 1, "");
    EXPECT_TRUE(releaseAddressSpace(const_cast<unsigned char*>(base), kRange));
}

TEST(VirtualMemoryTest, NullAddressesAreRefused) {
    EXPECT_EQ(commitAddressSpace(nullptr, 4096), nullptr);
    EXPECT_FALSE(releaseAddressSpace(nullptr, 4096));
}
