#include "engine/base/NameList.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace com::kest::quor::base {
namespace {

TEST(NameList, ConstructionAndResize) {
    NameList<> names(3);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.reserved(), 3u);
    for (const char* n : names) EXPECT_EQ(n, nullptr);
    names.resize(1);
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(names.reserved(), 3u);
    names.resize(5);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(names.reserved(), 5u);
}

TEST(NameList, ElementsBeyondTheCountReappear) {
    static const char* const kA = "a";
    static const char* const kB = "b";
    NameList<> names;
    names.push_back(kA);
    names.push_back(kB);
    names.resize(0);
    EXPECT_TRUE(names.empty());
    names.resize(2);
    EXPECT_EQ(names[0], kA);
    EXPECT_EQ(names[1], kB);
    // push_back below the reserved size overwrites the element at the new last place.
    names.resize(1);
    const char** added = names.push_back(kA);
    EXPECT_EQ(added, &names[1]);
    EXPECT_EQ(names[1], kA);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.reserved(), 2u);
}

TEST(NameList, PushBackGrowsStorage) {
    NameList<std::uint32_t, 0> counts;
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(*counts.push_back(i * 10), i * 10);
    EXPECT_EQ(counts.size(), 5u);
    EXPECT_EQ(counts.reserved(), 5u);
    EXPECT_EQ(counts[4], 40u);
}

TEST(NameList, NumberTwinFillsWithItsValue) {
    NameList<std::int32_t, -1> numbers(2);
    EXPECT_EQ(numbers[0], -1);
    EXPECT_EQ(numbers[1], -1);
    numbers[0] = 7;
    numbers.resize(4);
    EXPECT_EQ(numbers[0], 7);
    EXPECT_EQ(numbers[2], -1);
    EXPECT_EQ(numbers[3], -1);
    numbers.resize(1);
    numbers.resize(3);
    EXPECT_EQ(numbers[1], -1);
    EXPECT_EQ(numbers.reserved(), 4u);
}

}  // namespace
}  // namespace com::kest::quor::base
