// The API lock against a plain std::recursive_mutex doing the same work in the same run.
#include <benchmark/benchmark.h>

#include <mutex>

#include "capi/src/ApiLock.h"

namespace {

using com::kest::quor::capi::ApiLock;
using com::kest::quor::capi::apiMutex;

void BM_ApiLockUncontended(benchmark::State& state) {
    for (auto _ : state) {
        ApiLock lock(apiMutex());
        benchmark::DoNotOptimize(lock.owns_lock());
    }
}
BENCHMARK(BM_ApiLockUncontended);

void BM_LocalMutexUncontended(benchmark::State& state) {
    std::recursive_mutex local;
    for (auto _ : state) {
        std::unique_lock<std::recursive_mutex> lock(local);
        benchmark::DoNotOptimize(lock.owns_lock());
    }
}
BENCHMARK(BM_LocalMutexUncontended);

void BM_ApiLockReentry(benchmark::State& state) {
    ApiLock outer(apiMutex());
    for (auto _ : state) {
        ApiLock inner(apiMutex());
        benchmark::DoNotOptimize(inner.owns_lock());
    }
}
BENCHMARK(BM_ApiLockReentry);

void BM_LocalMutexReentry(benchmark::State& state) {
    std::recursive_mutex local;
    std::unique_lock<std::recursive_mutex> outer(local);
    for (auto _ : state) {
        std::unique_lock<std::recursive_mutex> inner(local);
        benchmark::DoNotOptimize(inner.owns_lock());
    }
}
BENCHMARK(BM_LocalMutexReentry);

}  // namespace

BENCHMARK_MAIN();
