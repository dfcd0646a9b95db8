// The interval width function (a table lookup for the blend) against the same blend computed
// with std::log2, over 10^6 scale values spread across and beyond four breakpoints.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/width/WidthFunctionFactory.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::layout::street::width::WidthFunctionFactory;
using com::kest::map::tarnel::layout::street::width::WidthFunctionPtr;

constexpr std::int32_t kValues = 1000000;
constexpr double kPairs[] = {0.5, 1.0, 2.0, 3.0, 8.0, 6.0, 16.0, 9.0};
constexpr std::int32_t kPairCount = 8;

const std::vector<double>& scales() {
    static const std::vector<double> values = [] {
        std::vector<double> v(kValues);
        // A fixed walk from 0.25 to about 20: every segment, both ends and the extrapolation.
        for (std::int32_t i = 0; i < kValues; ++i) v[i] = 0.25 + 19.75 * static_cast<double>((static_cast<std::int64_t>(i) * 7919) % kValues) / kValues;
        return v;
    }();
    return values;
}

// The same scan and blend, with the weight computed by the logarithm.
double referenceWidth(double x) {
    std::int32_t k = 0;
    while (k < kPairCount && !(kPairs[k] >= x)) k += 2;
    if (k == 0) return kPairs[1];
    if (k >= kPairCount) return kPairs[kPairCount - 1] * x / kPairs[kPairCount - 2];
    const double t = (x - kPairs[k - 2]) / (kPairs[k] - kPairs[k - 2]);
    const double f = std::log2(1.0 + static_cast<double>(static_cast<std::int32_t>(t * 511.0)) / 511.0);
    return (1.0 - f) * kPairs[k - 1] + f * kPairs[k + 1];
}

void BM_TableWidth(benchmark::State& state) {
    const WidthFunctionPtr f = WidthFunctionFactory::create(lang::String::fromUTF8("0.5:1 2:3 8:6 16:9"));
    const std::vector<double>& xs = scales();
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : xs) sum += f->getWidth(x);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Log2Width(benchmark::State& state) {
    const std::vector<double>& xs = scales();
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : xs) sum += referenceWidth(x);
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BM_TableWidth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Log2Width)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Table", "Log2"); }
