// Small-block allocate/free pairs and bursts of 48 blocks through the process allocator, against
// glibc malloc/free of the same sizes in the same run; single-threaded and with 8 threads at once,
// for sizes from 16 bytes to 4 KiB (the cached classes). A burst of 48 blocks of 1 KiB and more
// passes beyond what a thread keeps of its class, into the central lists.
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

void sizes(benchmark::internal::Benchmark* b) {
    for (int size : {16, 64, 256, 1024, 4096}) b->Arg(size);
    b->Threads(1)->Threads(8)->UseRealTime();
}

BENCHMARK(BM_ReallocatePair)->Apply(sizes);
BENCHMARK(BM_MallocPair)->Apply(sizes);
BENCHMARK(BM_ReallocateBurst)->Apply(sizes);
BENCHMARK(BM_MallocBurst)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Reallocate", "Malloc"); }
