#include "debug/StartTime.h"

#include "runtime/platform/Clock.h"

namespace com::kest::debug {

StartTime::operator std::int64_t() {
    std::call_once(fixed_, [this] { ticks_.store(com::kest::platform::steadyClockMillis()); });
    return ticks_.load();
}

StartTime& StartTime::operator=(std::int64_t ticks) {
    // A first read racing this write sees either its own reading or this value, never 0.
    std::call_once(fixed_, [this, ticks] { ticks_.store(ticks); });
    ticks_.store(ticks);
    return *this;
}

}  // namespace com::kest::debug
