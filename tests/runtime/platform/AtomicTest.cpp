#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "runtime/platform/Atomic.h"

using com::kest::platform::exchangeAdd;

TEST(AtomicTest, ExchangeAddReturnsThePreviousValueAndWrapsAt32Bits) {
    std::atomic<std::int32_t> word{5};
    EXPECT_EQ(exchangeAdd(word, 3), 5);
    EXPECT_EQ(word.load(), 8);
    EXPECT_EQ(exchangeAdd(word, -10), 8);
    EXPECT_EQ(word.load(), -2);
    word = INT32_MAX;
    EXPECT_EQ(exchangeAdd(word, 1), INT32_MAX);
    EXPECT_EQ(word.load(), INT32_MIN);
}

TEST(AtomicTest, ConcurrentAddsAreNotLost) {
    constexpr int kThreads = 8;
    constexpr int kAdds = 20000;
    std::atomic<std::int32_t> word{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < kAdds; ++k) exchangeAdd(word, 1, std::memory_order_relaxed);
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(word.load(), kThreads * kAdds);
}
