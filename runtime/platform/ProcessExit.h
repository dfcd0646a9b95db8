#pragma once

namespace com::kest::platform {

// Ends the process with the given code at once: flushes the C and C++ standard streams, then
// _Exit. Writes nothing of its own and runs no exit handlers, so it is safe while other threads
// still hold or wait for library locks.
[[noreturn]] void exitProcess(int code) noexcept;

}  // namespace com::kest::platform
