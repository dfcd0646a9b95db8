#pragma once
// The benchmarks run on the process allocator's pool, which is small, as on the devices the library
// serves: a set-up or a run that the pool cannot hold skips its benchmark with a message instead of
// ending the program.
#include <benchmark/benchmark.h>

#include <new>
#include <string>

namespace velmo_bench {

// dropData, when given, lets go of what the failed run held, so that the next benchmark has the
// pool it would have had.
inline void keepNothing() {}

template <class Body, class Drop = void (*)()>
void skipWhenPoolFull(benchmark::State& state, Body&& body, Drop dropData = keepNothing) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        dropData();
        state.SkipWithError("skipped: the process allocator's pool cannot hold this benchmark's data");
    }
}

}  // namespace velmo_bench
