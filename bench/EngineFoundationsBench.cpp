// Packed distances against the metric squared distance over the same position pairs, string-pool
// interning against std::unordered_set<std::string> over the same type-code-like texts, and one
// doubling rehash of a pool of a million codes against the set's rehash of the same texts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <new>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/access/Position.h"
#include "engine/base/StringPool.h"
#include "RatioReporter.h"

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

// Type-code-like texts, made as needed: a million of them do not fit the process pool as strings.
const char* rehashText(char (&buffer)[16], std::uint32_t i) {
    std::snprintf(buffer, sizeof buffer, "%u", 30000000u + 3u * i);
    return buffer;
}

// Arguments: codes n and load factor f. A pool of the type codes' kind (a pointer's header per
// text) filled to its load with n codes; the next code's insert doubles the buckets, and only that
// insert is timed. A million codes take more than the process pool (run them in a build with
// VELMO_FORCE_NO_POOL), and their doubled buckets at load 2 more than its largest block.
void BM_PoolRehash(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    const auto f = static_cast<std::uint32_t>(state.range(1));
    char text[16];
    for (auto _ : state) {
        state.PauseTiming();
        StringPool* pool = nullptr;
        try {
            pool = new StringPool(n / f, f, sizeof(void*) + 1, true);
            for (std::uint32_t i = 0; i < n; ++i) pool->intern(rehashText(text, i));
        } catch (const std::bad_alloc&) {
            delete pool;
            state.SkipWithError("the codes do not fit the process pool");
            break;
        }
        rehashText(text, n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pool->intern(text));
        state.PauseTiming();
        const bool grown = pool->bucketCount() == 2 * (n / f);
        delete pool;
        state.ResumeTiming();
        if (!grown) {
            state.SkipWithError("the doubled buckets do not fit the process pool");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_PoolRehash)->Args({50000, 2})->Args({1000000, 8})->Iterations(3)->Unit(benchmark::kMillisecond);

// The same codes in a set with the same load, rehashed to twice its buckets.
void BM_SetRehashReference(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    const auto f = static_cast<std::uint32_t>(state.range(1));
    char text[16];
    for (auto _ : state) {
        state.PauseTiming();
        std::unordered_set<std::string>* set = nullptr;
        try {
            set = new std::unordered_set<std::string>();
            set->max_load_factor(static_cast<float>(f));
            set->rehash(n / f);
            for (std::uint32_t i = 0; i < n; ++i) set->insert(rehashText(text, i));
        } catch (const std::bad_alloc&) {
            delete set;
            state.SkipWithError("the codes do not fit the process pool");
            break;
        }
        const std::size_t buckets = set->bucket_count();
        state.ResumeTiming();
        set->rehash(2 * buckets);
        state.PauseTiming();
        delete set;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_SetRehashReference)->Args({50000, 2})->Args({1000000, 8})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "PoolRehash", "SetRehashReference"); }
