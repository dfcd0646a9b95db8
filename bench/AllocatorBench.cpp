// Small-block allocate/free pairs through the process allocator, against glibc malloc/free of the
// same sizes in the same run; single-threaded and with 8 threads at once. The bursts hold 48 blocks
// before freeing them: within what a thread's cache keeps of 64- and 256-byte blocks (64 each), but
// beyond it for 1024-byte blocks (8), where most of them go through the pool's lock.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "RatioReporter.h"
#include "base/KESTByteAllocator.h"

namespace {

void BM_ReallocatePair(benchmark::State& state) {
    const auto size = static_cast<unsigned int>(state.range(0));
    auto& allocator = com::kest::base::getKESTByteAllocator();
    for (auto _ : state) {
        void* p = allocator.reallocate(nullptr, size);
        benchmark::DoNotOptimize(p);
        allocator.reallocate(p, 0);
    }
}

void BM_MallocPair(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        void* p = std::malloc(size);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}

constexpr int kBurst = 48;

void BM_ReallocateBurst(benchmark::State& state) {
    const auto size = static_cast<unsigned int>(state.range(0));
    auto& allocator = com::kest::base::getKESTByteAllocator();
    void* blocks[kBurst];
    for (auto _ : state) {
        for (void*& p : blocks) p = allocator.reallocate(nullptr, size);
        benchmark::DoNotOptimize(blocks);
        for (void* p : blocks) allocator.reallocate(p, 0);
    }
}

void BM_MallocBurst(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    void* blocks[kBurst];
    for (auto _ : state) {
        for (void*& p : blocks) p = std::malloc(size);
        benchmark::DoNotOptimize(blocks);
        for (void* p : blocks) std::free(p);
    }
}

BENCHMARK(BM_ReallocatePair)->Arg(16)->Arg(64)->Arg(256)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_MallocPair)->Arg(16)->Arg(64)->Arg(256)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_ReallocateBurst)->Arg(64)->Arg(256)->Arg(1024)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_MallocBurst)->Arg(64)->Arg(256)->Arg(1024)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Reallocate", "Malloc"); }
