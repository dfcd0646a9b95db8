#pragma once
// The benchmarks run on the process allocator's pool, which is small, as on the devices the library
// serves: a set-up or a run that the pool cannot hold skips its benchmark with a message instead of
// ending the program.
#include <benchmark/benchmark.h>

#include <new>
#include <string>

namespace velmo_bench {

template <class Body>
void skipWhenPoolFull(benchmark::State& state, Body&& body) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        state.SkipWithError("skipped: the process allocator's pool cannot hold this benchmark's data");
    }
}

}  // namespace velmo_bench
