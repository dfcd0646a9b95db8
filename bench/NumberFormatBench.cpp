// DecimalFormat("0.00") writing 4096 doubles from [0, 10^6) into one buffer, reset to length 0
// for each value, against snprintf "%.2f" of the same values into a char buffer. Never calls
// setlocale, so snprintf runs in the "C" locale.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/DecimalFormat.h"
#include "tolv/base/java/text/FieldPosition.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace text = tolv::base::java::text;

constexpr int kValues = 4096;

const std::vector<double>& values() {
    static const std::vector<double> v = [] {
        std::mt19937_64 random(20261228);
        std::uniform_real_distribution<double> draw(0.0, 1e6);
        std::vector<double> x(kValues);
        for (double& d : x) d = draw(random);
        return x;
    }();
    return v;
}

void BM_DecimalFormat(benchmark::State& state) {
    const text::DecimalFormatPtr f(new text::DecimalFormat(lang::String::fromUTF8("0.00")));
    const lang::StringBufferPtr buffer(new lang::StringBuffer(64));
    const text::FieldPositionPtr position(new text::FieldPosition(0));
    for (auto _ : state) {
        std::int64_t length = 0;
        for (const double x : values()) {
            buffer->setLength(0);
            f->format(x, buffer, position);
            length += buffer->length();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_Snprintf(benchmark::State& state) {
    char buf[64];
    for (auto _ : state) {
        std::int64_t length = 0;
        for (const double x : values()) length += std::snprintf(buf, 64, "%.2f", x);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buf);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

BENCHMARK(BM_DecimalFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Snprintf)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return velmo_bench::runWithRatios(argc, argv, "DecimalFormat", "Snprintf");
}
