#pragma once
// Waits until a condition holds, polling briefly, for at most a generous limit: tests wait for
// what another thread has done without sleeping for fixed times; and the time a step took.
#include <chrono>
#include <cstdint>
#include <thread>

namespace velmo::test {

template <class Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Milliseconds of the steady clock since start.
inline std::int64_t millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace velmo::test
