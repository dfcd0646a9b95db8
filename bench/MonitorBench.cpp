// Monitor entry and exit against the standard recursive mutex, as ratios of the same run: first
// level and re-entry on one thread, four and eight threads on one monitor, and eight threads each
// on a monitor of its own (eight objects made one after the other, against an array of eight
// mutexes).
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

// What a guard's counted reference alone costs (taken at entry, dropped at exit), printed beside
// the pairs: the part of a monitor's entry and exit that a mutex does not have.
void BM_CountedReferencePair(benchmark::State& state) {
    const ObjectPtr object(new Object());
    for (auto _ : state) {
        ObjectPtr held(object);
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

constexpr int kOwnMonitors = 8;

const ObjectPtr* ownObjects() {
    static const ObjectPtr* const objects = [] {
        auto* made = new ObjectPtr[kOwnMonitors];
        for (int i = 0; i < kOwnMonitors; ++i) made[i] = ObjectPtr(new Object());
        return made;
    }();
    return objects;
}

std::recursive_mutex* ownMutexes() {
    static std::recursive_mutex mutexes[kOwnMonitors];
    return mutexes;
}

void BM_MonitorOwnEach(benchmark::State& state) {
    const ObjectPtr& object = ownObjects()[state.thread_index() % kOwnMonitors];
    std::int64_t entered = 0;
    for (auto _ : state) {
        MonitorGuard guard(object);
        ++entered;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(entered);
}

void BM_StdMutexOwnEach(benchmark::State& state) {
    std::recursive_mutex& mutex = ownMutexes()[state.thread_index() % kOwnMonitors];
    std::int64_t entered = 0;
    for (auto _ : state) {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        ++entered;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(entered);
}

BENCHMARK(BM_MonitorFirstLevel);
BENCHMARK(BM_StdMutexFirstLevel);
BENCHMARK(BM_CountedReferencePair);
BENCHMARK(BM_MonitorReentry);
BENCHMARK(BM_StdMutexReentry);
BENCHMARK(BM_MonitorContended)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK(BM_StdMutexContended)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK(BM_MonitorOwnEach)->Threads(8)->UseRealTime();
BENCHMARK(BM_StdMutexOwnEach)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Monitor", "StdMutex"); }
