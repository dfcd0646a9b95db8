#pragma once
// The waits of AsyncBoolean and AsyncInteger, on the monitor of the value object, which the
// caller holds. The deadline is taken on the steady clock, so a step of the wall clock neither
// ends a wait early nor stretches it.
#include <cstdint>

#include "base/Saturate.h"
#include "runtime/platform/Clock.h"
#include "tolv/base/java/lang/Object.h"

namespace com::kest::map::tarnel::util::thread {

// Until matches() holds.
template <class Matches>
void waitUntil(::tolv::base::java::lang::Object* monitor, Matches matches) {
    while (!matches()) monitor->wait();
}

// Until matches() holds or the time-out has run out; 0 means no limit. True only when the deadline
// had not passed at the last wake-up, even if matches() holds then. A negative time-out fails with
// the monitor's IllegalArgumentException.
template <class Matches>
bool waitUntil(::tolv::base::java::lang::Object* monitor, std::int64_t timeout, Matches matches) {
    if (matches()) return true;
    if (timeout == 0) {
        waitUntil(monitor, matches);
        return true;
    }
    const std::int64_t deadline = com::kest::base::saturatingAdd(com::kest::platform::steadyClockMillis(), timeout);
    std::int64_t remaining = timeout;
    do {
        monitor->wait(remaining);
        remaining = com::kest::base::saturatingSubtract(deadline, com::kest::platform::steadyClockMillis());
    } while (!matches() && remaining > 0);
    return remaining > 0;
}

}  // namespace com::kest::map::tarnel::util::thread
