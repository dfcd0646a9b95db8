// Small-block allocate/free pairs through the process allocator, against glibc malloc/free of the
// same sizes in the same run; single-threaded and with 8 threads at once.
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

BENCHMARK(BM_ReallocatePair)->Arg(16)->Arg(64)->Arg(256)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_MallocPair)->Arg(16)->Arg(64)->Arg(256)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("ReallocatePair", "MallocPair");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
