#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "runtime/platform/SystemClock.h"

using namespace com::kest::platform;

TEST(SystemClockTest, PositiveNonDecreasingMilliseconds) {
    std::int32_t previous = systemClock();
    EXPECT_GT(previous, 0);
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t now = systemClock();
        EXPECT_GT(now, 0);
        EXPECT_GE(now, previous);
        previous = now;
    }
    const std::int32_t before = systemClock();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::int32_t elapsed = stopwatchElapsed(before, systemClock());
    EXPECT_GE(elapsed, 30);
    EXPECT_LT(elapsed, 30000);
}
