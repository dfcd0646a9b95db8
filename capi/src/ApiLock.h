#pragma once
// The process-wide recursive lock that serialises every call into the engine.
#include <mutex>

#include "base/Export.h"

namespace com::kest::quor::capi {

using RecursiveMutex = std::recursive_mutex;
using ApiLock = std::unique_lock<RecursiveMutex>;

// Made on first use, thread-safely, and never destroyed: it must stay valid while the process
// ends with other threads waiting on it.
VELMO_EXPORT RecursiveMutex& apiMutex();

// QUOR_constantGet hands out the mutex for exactly this pointer (not for an equal text).
extern const char* const hiddenMutexKey;

}  // namespace com::kest::quor::capi
