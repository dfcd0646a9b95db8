#pragma once
// The router's time limit: seconds since start, less the time spent paused.
#include <cstdint>

namespace com::kest::quor::base {

class Stopwatch {
public:
    // A positive millisecond reading that wraps from 0x7FFFFFFF to 1; systemClock by default.
    using Clock = std::int32_t (*)();
    static std::int32_t defaultClock();

    // Created not running, the stopwatch starts paused.
    explicit Stopwatch(bool running, Clock clock = defaultClock);
    // Everything but the clock is cleared; start is now.
    void restart();
    double elapsed() const;

private:
    Clock clock_;
    std::int32_t startTick_ = 0;
    std::int32_t pauseTick_ = 0;
    double pausedTicks_ = 0.0;
    double carriedSeconds_ = 0.0;
};

}  // namespace com::kest::quor::base
