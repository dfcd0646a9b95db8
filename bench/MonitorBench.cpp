// Monitor entry and exit against the standard recursive mutex, as ratios of the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <mutex>

#include "RatioReporter.h"
#include "tolv/base/java/lang/MonitorGuard.h"

namespace {

using tolv::base::java::lang::MonitorGuard;
using tolv::base::java::lang::Object;
using tolv::base::java::lang::ObjectPtr;

const ObjectPtr& sharedObject() {
    static const ObjectPtr object(new Object());
    return object;
}

std::recursive_mutex& sharedMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

void BM_MonitorFirstLevel(benchmark::State& state) {
    const ObjectPtr object(new Object());
    for (auto _ : state) {
        MonitorGuard guard(object);
        benchmark::ClobberMemory();
    }
}

void BM_StdMutexFirstLevel(benchmark::State& state) {
    std::recursive_mutex mutex;
    for (auto _ : state) {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        benchmark::ClobberMemory();
    }
}

void BM_MonitorReentry(benchmark::State& state) {
    const ObjectPtr object(new Object());
    MonitorGuard outer(object);
    for (auto _ : state) {
        MonitorGuard guard(object);
        benchmark::ClobberMemory();
    }
}

void BM_StdMutexReentry(benchmark::State& state) {
    std::recursive_mutex mutex;
    std::lock_guard<std::recursive_mutex> outer(mutex);
    for (auto _ : state) {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        benchmark::ClobberMemory();
    }
}

std::int64_t counter = 0;

void BM_MonitorContended(benchmark::State& state) {
    const ObjectPtr& object = sharedObject();
    for (auto _ : state) {
        MonitorGuard guard(object);
        ++counter;
        benchmark::ClobberMemory();
    }
}

void BM_StdMutexContended(benchmark::State& state) {
    std::recursive_mutex& mutex = sharedMutex();
    for (auto _ : state) {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        ++counter;
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_MonitorFirstLevel);
BENCHMARK(BM_StdMutexFirstLevel);
BENCHMARK(BM_MonitorReentry);
BENCHMARK(BM_StdMutexReentry);
BENCHMARK(BM_MonitorContended)->Threads(4)->UseRealTime();
BENCHMARK(BM_StdMutexContended)->Threads(4)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Monitor", "StdMutex"); }
