#pragma once
#include <chrono>
#include <cstdint>

namespace com::kest::platform {

// Wall-clock milliseconds since 1970-01-01 UTC.
std::int64_t wallClockMillis();

// Milliseconds of the steady clock from an arbitrary origin: for due times and elapsed times, which
// only ever use differences and must not follow steps of the wall clock.
std::int64_t steadyClockMillis();

// The clock that timed waits measure against: never set back.
using SteadyClock = std::chrono::steady_clock;

// Largest stopwatch reading; readings run from 1 to this value and then start again at 1.
constexpr std::int32_t kStopwatchPeriod = 0x7FFFFFFF;

// Monotonic milliseconds as a positive 32-bit reading (1 at the first reading of the process).
std::int32_t stopwatchMillis();

// Milliseconds from reading `earlier` to reading `later`, correct across one wrap of the reading.
std::int32_t stopwatchElapsed(std::int32_t earlier, std::int32_t later);

}  // namespace com::kest::platform
