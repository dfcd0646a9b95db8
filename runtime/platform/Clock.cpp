#include "runtime/platform/Clock.h"

#include <time.h>

namespace com::kest::platform {

namespace {
std::int64_t monotonicMillis() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
}  // namespace

std::int64_t wallClockMillis() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::int64_t steadyClockMillis() {
    // The clock the monitors' timed waits measure against.
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count();
}

std::int32_t stopwatchMillis() {
    static const std::int64_t origin = monotonicMillis();
    const std::int64_t since = monotonicMillis() - origin;
    return static_cast<std::int32_t>(since % kStopwatchPeriod + 1);
}

std::int32_t stopwatchElapsed(std::int32_t earlier, std::int32_t later) {
    std::int64_t d = static_cast<std::int64_t>(later) - earlier;
    if (d < 0) d += kStopwatchPeriod;
    return static_cast<std::int32_t>(d);
}

}  // namespace com::kest::platform
