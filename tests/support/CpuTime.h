#pragma once
// Seconds of processor time the calling thread has used: time budgets of "runs in linear time"
// tests count the work done, not the waits of a loaded machine.
#include <time.h>

namespace velmo::test {

inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace velmo::test
