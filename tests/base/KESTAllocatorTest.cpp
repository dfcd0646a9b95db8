#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "PoolProbe.h"
#include "base/Containers.h"

using namespace com::kest::base;
using pool_probe::inPool;

TEST(KESTAllocatorTest, AllInstancesCompareEqual) {
    EXPECT_TRUE(KESTAllocator<int>() == KESTAllocator<double>());
    EXPECT_FALSE(KESTAllocator<char>() != KESTAllocator<char>());
}

TEST(KESTAllocatorTest, RefusesCountsThatOverflowOrCannotBeHad) {
    EXPECT_THROW(KESTAllocator<std::uint64_t>().allocate(std::size_t{1} << 61), std::bad_alloc);
    EXPECT_THROW(KESTAllocator<std::uint32_t>().allocate(0x40000000), std::bad_alloc);  // 2^32 bytes
    EXPECT_THROW(KESTAllocator<char>().allocate(0xF00001), std::bad_alloc);            // over the heap cap
}

TEST(KESTAllocatorTest, VectorKeepsItsElementsAcrossGrowth) {
    KVector<std::int32_t> values;
    for (std::int32_t i = 0; i < 50000; ++i) values.push_back(i * 3);
    ASSERT_EQ(values.size(), 50000u);
    for (std::int32_t i = 0; i < 50000; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], i * 3);
    KVector<std::int32_t> copy = values;
    values.clear();
    values.shrink_to_fit();
    EXPECT_EQ(copy.back(), 149997);
}

TEST(KESTAllocatorTest, MapWithEngineStrings) {
    KMap<KString, std::int32_t> numbers;
    const char* names[] = {"zero", "one", "two", "three", "a name longer than any short-string buffer"};
    for (std::int32_t i = 0; i < 5; ++i) numbers.emplace(names[i], i);
    ASSERT_EQ(numbers.size(), 5u);
    EXPECT_EQ(numbers.at("three"), 3);
    EXPECT_EQ(numbers.at("a name longer than any short-string buffer"), 4);
    EXPECT_EQ(numbers.begin()->first, "a name longer than any short-string buffer");  // sorted
    EXPECT_EQ(numbers.rbegin()->first, "zero");
    numbers.erase("one");
    EXPECT_EQ(numbers.count("one"), 0u);
}

TEST(KESTAllocatorTest, EngineStringOperations) {
    KString text = "route";
    for (int i = 0; i < 100; ++i) text += "-segment";
    EXPECT_EQ(text.size(), 5u + 100u * 8u);
    EXPECT_EQ(text.find("-segment"), 5u);
    EXPECT_EQ(text.substr(0, 13), "route-segment");
    KString moved = std::move(text);
    EXPECT_EQ(moved.compare(0, 5, "route"), 0);
    KUnorderedMap<KString, int, KStringHash, std::equal_to<>> index;
    index.emplace(moved, 1);
    EXPECT_EQ(index.count(std::string_view(moved)), 1u);
}

TEST(KESTAllocatorTest, ContainerStorageComesFromThePool) {
    SKIP_WITHOUT_POOL();
    KVector<std::int32_t> values(1000, 7);
    KString text(200, 'x');
    KMap<int, int> map{{1, 2}};
    EXPECT_TRUE(inPool(values.data()));
    EXPECT_TRUE(inPool(text.data()));
    EXPECT_TRUE(inPool(&*map.begin()));
}
