#include "runtime/platform/PlatformError.h"

#include <atomic>

namespace com::kest::platform {

namespace {
std::atomic<std::int32_t> lastError{0};
}  // namespace

std::int32_t lastPlatformError() { return lastError.load(std::memory_order_relaxed); }

void setLastPlatformError(std::int32_t error) { lastError.store(error, std::memory_order_relaxed); }

}  // namespace com::kest::platform
