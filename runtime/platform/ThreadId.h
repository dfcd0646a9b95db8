#pragma once
#include <cstdint>

namespace com::kest::platform {

// The calling thread's 32-bit id: stable for the thread's life, distinct between live threads, never 0.
std::uint32_t currentThreadId();

// The longest thread name the system keeps, in bytes.
constexpr int kThreadNameBytes = 15;

// Names the calling thread for the system's tools from UTF-8 text, cut to at most
// kThreadNameBytes bytes without splitting a character. Failures are ignored: the name is only
// shown, never read back by the library.
void setCurrentThreadName(const char* utf8);

}  // namespace com::kest::platform
