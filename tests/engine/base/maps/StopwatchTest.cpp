#include <gtest/gtest.h>

#include "engine/base/Stopwatch.h"

namespace {

using com::kest::quor::base::Stopwatch;

std::int32_t ticks = 1;
std::int32_t fakeClock() { return ticks; }

TEST(Stopwatch, RunningPausedRestartAndWrap) {
    ticks = 1000;
    Stopwatch running(true, fakeClock);
    ticks = 3000;
    EXPECT_EQ(running.elapsed(), 2.0);

    Stopwatch paused(false, fakeClock);
    ticks = 9000;
    EXPECT_EQ(paused.elapsed(), 0.0);

    running.restart();
    ticks = 9500;
    EXPECT_EQ(running.elapsed(), 0.5);

    // The clock runs to 0x7FFFFFFF and starts again at 1: 999 + 1 + 1000 ticks.
    ticks = 0x7FFFFFFF - 999;
    Stopwatch across(true, fakeClock);
    ticks = 1001;
    EXPECT_EQ(across.elapsed(), 2.0);

    // The default clock is positive and moves forward.
    Stopwatch real(true);
    EXPECT_GE(real.elapsed(), 0.0);
    EXPECT_GT(Stopwatch::defaultClock(), 0);
}

}  // namespace
