#pragma once
#include <cstdint>

namespace com::kest::platform {

// The calling thread's 32-bit id: stable for the thread's life, distinct between live threads, never 0.
std::uint32_t currentThreadId();

}  // namespace com::kest::platform
