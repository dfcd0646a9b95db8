#pragma once
#include <cstdint>

namespace com::kest::platform {

// The layer's errno-like word: the last error of a failing layer call that records one
// (one process-wide value, as on the device).
std::int32_t lastPlatformError();
void setLastPlatformError(std::int32_t error);

}  // namespace com::kest::platform
