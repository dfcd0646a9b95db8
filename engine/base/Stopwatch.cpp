#include "engine/base/Stopwatch.h"

#include "runtime/platform/Clock.h"
#include "runtime/platform/SystemClock.h"

namespace com::kest::quor::base {

std::int32_t Stopwatch::defaultClock() { return com::kest::platform::systemClock(); }

Stopwatch::Stopwatch(bool running, Clock clock) : clock_(clock) {
    startTick_ = clock_();
    if (!running && startTick_ > 0) pauseTick_ = clock_();
}

void Stopwatch::restart() {
    startTick_ = clock_();
    pauseTick_ = 0;
    pausedTicks_ = 0.0;
    carriedSeconds_ = 0.0;
}

double Stopwatch::elapsed() const {
    const std::int32_t now = pauseTick_ != 0 ? pauseTick_ : clock_();
    const std::int32_t ticks = com::kest::platform::stopwatchElapsed(startTick_, now);
    return (static_cast<double>(ticks) - pausedTicks_) * 0.001 + carriedSeconds_;
}

}  // namespace com::kest::quor::base
