#pragma once
// The millisecond tick count of the platform layer: the stopwatch reading (positive, monotonic,
// 32 bits; callers take differences wrap-safe with stopwatchElapsed).
#include <cstdint>

#include "runtime/platform/Clock.h"

namespace com::kest::platform {

inline std::int32_t systemClock() { return stopwatchMillis(); }

}  // namespace com::kest::platform
