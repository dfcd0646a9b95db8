// Hand-off throughput between two threads: one puts 100,000 pre-made objects into a blocking
// FifoBuffer, the other takes them all; the reference carries the same objects through a
// std::deque under a std::mutex and a std::condition_variable (notify_one per put, wait while
// empty).
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/util/thread/FifoBuffer.h"

namespace {

using com::kest::map::tarnel::util::thread::FifoBuffer;
using com::kest::map::tarnel::util::thread::FifoBufferPtr;
using tolv::base::java::lang::ObjectPtr;

constexpr int kObjects = 100000;

const std::vector<ObjectPtr>& objects() {
    static const std::vector<ObjectPtr> made = [] {
        std::vector<ObjectPtr> v;
        for (int i = 0; i < kObjects; ++i) v.emplace_back(new tolv::base::java::lang::Integer(i));
        return v;
    }();
    return made;
}

void BM_FifoBufferHandOff(benchmark::State& state) {
    const std::vector<ObjectPtr>& items = objects();
    std::int64_t taken = 0;
    for (auto _ : state) {
        const FifoBufferPtr queue(new FifoBuffer());
        std::thread producer([&] {
            for (const ObjectPtr& o : items) queue->put(o);
        });
        for (int i = 0; i < kObjects; ++i) {
            benchmark::DoNotOptimize(queue->get().get());
            ++taken;
        }
        producer.join();
    }
    state.SetItemsProcessed(taken);
}

void BM_StdDequeHandOff(benchmark::State& state) {
    const std::vector<ObjectPtr>& items = objects();
    std::int64_t taken = 0;
    for (auto _ : state) {
        std::deque<ObjectPtr> queue;
        std::mutex mutex;
        std::condition_variable nonEmpty;
        std::thread producer([&] {
            for (const ObjectPtr& o : items) {
                {
                    std::lock_guard<std::mutex> locked(mutex);
                    queue.push_back(o);
                }
                nonEmpty.notify_one();
            }
        });
        for (int i = 0; i < kObjects; ++i) {
            std::unique_lock<std::mutex> locked(mutex);
            nonEmpty.wait(locked, [&] { return !queue.empty(); });
            const ObjectPtr o = std::move(queue.front());
            queue.pop_front();
            locked.unlock();
            benchmark::DoNotOptimize(o.get());
            ++taken;
        }
        producer.join();
    }
    state.SetItemsProcessed(taken);
}

BENCHMARK(BM_FifoBufferHandOff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StdDequeHandOff)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "FifoBuffer", "StdDeque"); }
