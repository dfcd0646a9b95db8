// Packed distances against the metric squared distance over the same position pairs, and string-pool
// interning against std::unordered_set<std::string> over the same type-code-like texts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/access/Position.h"
#include "engine/base/StringPool.h"

namespace {

using com::kest::quor::access::Position;
using com::kest::quor::base::StringPool;

constexpr std::size_t kPairs = 4096;
constexpr std::size_t kTexts = 100000;

const std::vector<Position>& positions() {
    static const std::vector<Position> p = [] {
        std::mt19937 rng(7);
        std::vector<Position> v(2 * kPairs);
        for (Position& q : v) q = {static_cast<std::uint32_t>(rng()), static_cast<std::uint32_t>(rng())};
        return v;
    }();
    return p;
}

// Eight-digit codes as in map headers, plus misses of the same shape.
std::vector<std::string> codes(std::uint32_t first) {
    std::vector<std::string> v;
    v.reserve(kTexts);
    for (std::uint32_t i = 0; i < kTexts; ++i) v.push_back(std::to_string(first + i * 7u));
    return v;
}
const std::vector<std::string>& hits() {
    static const std::vector<std::string> v = codes(10000000);
    return v;
}
const std::vector<std::string>& misses() {
    static const std::vector<std::string> v = codes(10000003);
    return v;
}

void BM_PackedDistance(benchmark::State& state) {
    const auto& p = positions();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i) {
            // Y, then X, then the sum, as every caller builds it.
            auto y = com::kest::quor::access::packedDistanceY(p[2 * i], p[2 * i + 1]);
            auto x = com::kest::quor::access::packedDistanceX(p[2 * i], p[2 * i + 1]);
            sum += com::kest::quor::access::packedDistanceAdd(y, x);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}
BENCHMARK(BM_PackedDistance);

void BM_SquaredDistanceReference(benchmark::State& state) {
    const auto& p = positions();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i) sum += com::kest::quor::access::squaredDistance(p[2 * i], p[2 * i + 1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}
BENCHMARK(BM_SquaredDistanceReference);

void BM_PoolInternNew(benchmark::State& state) {
    const auto& texts = hits();
    for (auto _ : state) {
        StringPool pool(50, 2, 0, true);
        for (const std::string& t : texts) benchmark::DoNotOptimize(pool.intern(t.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTexts));
}
BENCHMARK(BM_PoolInternNew)->Unit(benchmark::kMillisecond);

void BM_SetInsertReference(benchmark::State& state) {
    const auto& texts = hits();
    for (auto _ : state) {
        std::unordered_set<std::string> set;
        for (const std::string& t : texts) benchmark::DoNotOptimize(set.insert(t));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTexts));
}
BENCHMARK(BM_SetInsertReference)->Unit(benchmark::kMillisecond);

void BM_PoolInternHit(benchmark::State& state) {
    const auto& texts = hits();
    StringPool pool(50, 2, 0, true);
    for (const std::string& t : texts) pool.intern(t.c_str());
    for (auto _ : state) {
        for (const std::string& t : texts) benchmark::DoNotOptimize(pool.intern(t.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTexts));
}
BENCHMARK(BM_PoolInternHit)->Unit(benchmark::kMillisecond);

void BM_PoolFindMiss(benchmark::State& state) {
    StringPool pool(50, 2, 0, true);
    for (const std::string& t : hits()) pool.intern(t.c_str());
    for (auto _ : state) {
        for (const std::string& t : misses()) benchmark::DoNotOptimize(pool.find(t.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTexts));
}
BENCHMARK(BM_PoolFindMiss)->Unit(benchmark::kMillisecond);

void BM_SetFindReference(benchmark::State& state) {
    std::unordered_set<std::string> set(hits().begin(), hits().end());
    const std::vector<std::string>& probes = state.range(0) != 0 ? hits() : misses();
    for (auto _ : state) {
        for (const std::string& t : probes) benchmark::DoNotOptimize(set.find(t));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTexts));
}
// Argument 1: hits (the reference of intern hits), 0: misses.
BENCHMARK(BM_SetFindReference)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
