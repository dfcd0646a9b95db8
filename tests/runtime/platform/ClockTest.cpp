#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "runtime/platform/Clock.h"

using namespace com::kest::platform;

TEST(ClockTest, WallClockAgreesWithTheSystemClock) {
    const auto reference = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    const std::int64_t ours = wallClockMillis();
    EXPECT_LT(std::llabs(ours - static_cast<std::int64_t>(reference)), 1000);
}

TEST(ClockTest, StopwatchIsPositiveAndAdvancesByAtLeastTheTimeSlept) {
    const std::int32_t before = stopwatchMillis();
    EXPECT_GE(before, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::int32_t after = stopwatchMillis();
    EXPECT_GE(after, 1);
    const std::int32_t elapsed = stopwatchElapsed(before, after);
    EXPECT_GE(elapsed, 50);
    EXPECT_LT(elapsed, 50000);
}

TEST(ClockTest, SteadyClockNeverGoesBack) {
    const auto a = SteadyClock::now();
    const auto b = SteadyClock::now();
    EXPECT_LE(a, b);
    EXPECT_TRUE(SteadyClock::is_steady);
}

// Readings run 1, 2, ..., 0x7FFFFFFF and then 1 again, so one wrap spans 0x7FFFFFFF milliseconds:
// the reading after 0x7FFFFFFF is 1, one millisecond later.
TEST(ClockTest, ElapsedTimeIsCorrectAcrossOneWrap) {
    struct Case {
        std::int32_t earlier, later, elapsed;
    };
    const Case cases[] = {
        {1, 1, 0},
        {1, 101, 100},
        {1000, 0x7FFFFFFF, 0x7FFFFFFF - 1000},
        {0x7FFFFFFF, 1, 1},
        {0x7FFFFFFF, 0x7FFFFFFF, 0},
        {0x7FFFFFF0, 0x10, 31},  // 15 ms up to the top reading, 1 to wrap, 15 to 0x10
        {2, 1, 0x7FFFFFFE},      // almost a full period
        {100, 50, 0x7FFFFFFF - 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stopwatchElapsed(c.earlier, c.later), c.elapsed) << c.earlier << " -> " << c.later;
    }
}

// The 64-bit reading is the standard steady clock's, in milliseconds.
TEST(ClockTest, SteadyMillisecondsFollowTheSteadyClock) {
    const auto millisNow = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    const std::int64_t before = millisNow();
    const std::int64_t ours = steadyClockMillis();
    const std::int64_t after = millisNow();
    EXPECT_GE(ours, before);
    EXPECT_LE(ours, after);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(steadyClockMillis() - ours, 30);
}
