#include <gtest/gtest.h>

#include <unistd.h>

#include <barrier>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "runtime/platform/ThreadId.h"

using com::kest::platform::currentThreadId;

TEST(ThreadIdTest, IsTheKernelThreadIdAndStableWithinAThread) {
    const std::uint32_t id = currentThreadId();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(id, static_cast<std::uint32_t>(gettid()));
    EXPECT_EQ(currentThreadId(), id);
}

TEST(ThreadIdTest, LiveThreadsHaveDistinctIds) {
    constexpr int kThreads = 8;
    std::vector<std::uint32_t> first(kThreads), second(kThreads);
    // All threads stay alive until every one has read its id twice: ids of ended threads may be reused.
    std::barrier sync(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            first[static_cast<std::size_t>(i)] = currentThreadId();
            sync.arrive_and_wait();
            second[static_cast<std::size_t>(i)] = currentThreadId();
            sync.arrive_and_wait();
        });
    }
    for (auto& t : threads) t.join();

    std::set<std::uint32_t> distinct(first.begin(), first.end());
    distinct.insert(currentThreadId());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads + 1));
    EXPECT_EQ(distinct.count(0u), 0u);
    EXPECT_EQ(first, second);
}
