// Counted-reference copy and release, against std::shared_ptr over the same pattern. Each pair of
// runs is reported as the ratio of its mean time to the reference's.
#include <benchmark/benchmark.h>

#include <memory>

#include "RatioReporter.h"
#include "tolv/base/java/lang/Object.h"

using tolv::base::java::lang::Object;
using tolv::base::java::lang::ObjectPtr;

namespace {

ObjectPtr& sharedObject() {
    static ObjectPtr object(new Object());
    return object;
}
std::shared_ptr<int>& sharedReference() {
    static std::shared_ptr<int> reference = std::make_shared<int>(0);
    return reference;
}

void BM_ObjectPtrCopyRelease(benchmark::State& state) {
    const ObjectPtr& source = sharedObject();
    for (auto _ : state) {
        ObjectPtr copy = source;
        benchmark::DoNotOptimize(copy.get());
    }
}
void BM_SharedPtrCopyRelease(benchmark::State& state) {
    const std::shared_ptr<int>& source = sharedReference();
    for (auto _ : state) {
        std::shared_ptr<int> copy = source;
        benchmark::DoNotOptimize(copy.get());
    }
}

BENCHMARK(BM_ObjectPtrCopyRelease)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_SharedPtrCopyRelease)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "ObjectPtr", "SharedPtr"); }
