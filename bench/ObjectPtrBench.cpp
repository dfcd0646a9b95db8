// Counted-reference copy and release, against std::shared_ptr over the same pattern. Each pair of
// runs is reported as the ratio of its mean time to the reference's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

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

// Prints each measured run's time relative to its reference ("SharedPtr" for "ObjectPtr").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) continue;
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, time] : times_) {
            const auto at = name.find("ObjectPtr");
            if (at == std::string::npos) continue;
            std::string reference = name;
            reference.replace(at, 9, "SharedPtr");
            const auto ref = times_.find(reference);
            if (ref == times_.end() || ref->second <= 0) continue;
            std::printf("ratio %s / %s = %.2f\n", name.c_str(), reference.c_str(), time / ref->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
