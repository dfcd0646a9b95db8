// Group membership tests by bisection over the pointer-sorted member list, against
// std::unordered_set<const char*> holding the same pointers, over one fixed query sequence per group
// in which half of the codes are members.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <unordered_set>
#include <vector>

#include "RatioReporter.h"
#include "engine/base/Config.h"

namespace {

using com::kest::quor::base::Config;
using com::kest::quor::base::TypeCodeGroup;
using com::kest::quor::base::typeCodeGroupPool;

constexpr std::size_t kQueries = 4096;

TypeCodeGroup group(const char* name) {
    Config::ensureDefaults();
    return TypeCodeGroup(typeCodeGroupPool().find(name));
}

// Members and non-members (codes of the other built-in groups) alternate, then are shuffled.
std::vector<const char*> queries(const TypeCodeGroup& g) {
    std::vector<const char*> members(Config::members(g).begin(), Config::members(g).end());
    std::set<const char*> others;
    for (auto it = Config::begin(); it != Config::end(); ++it) {
        for (const char* code : Config::members(*it)) {
            if (!Config::contains(g, code)) others.insert(code);
        }
    }
    std::vector<const char*> outside(others.begin(), others.end());
    std::vector<const char*> q;
    q.reserve(kQueries);
    for (std::size_t i = 0; i < kQueries / 2; ++i) {
        q.push_back(members[i % members.size()]);
        q.push_back(outside[(i * 7) % outside.size()]);
    }
    std::mt19937 rng(11);
    std::shuffle(q.begin(), q.end(), rng);
    return q;
}

void BM_GroupContains(benchmark::State& state, const char* name) {
    TypeCodeGroup g = group(name);
    std::vector<const char*> q = queries(g);
    for (auto _ : state) {
        std::uint32_t hits = 0;
        for (const char* code : q) hits += Config::contains(g, code) ? 1u : 0u;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(q.size()));
}

void BM_SetFind(benchmark::State& state, const char* name) {
    TypeCodeGroup g = group(name);
    std::vector<const char*> q = queries(g);
    std::unordered_set<const char*> set(Config::members(g).begin(), Config::members(g).end());
    for (auto _ : state) {
        std::uint32_t hits = 0;
        for (const char* code : q) hits += set.count(code) != 0 ? 1u : 0u;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(q.size()));
}

BENCHMARK_CAPTURE(BM_GroupContains, Road0, "Road0");
BENCHMARK_CAPTURE(BM_SetFind, Road0, "Road0");
BENCHMARK_CAPTURE(BM_GroupContains, osm_highway, "osm_highway");
BENCHMARK_CAPTURE(BM_SetFind, osm_highway, "osm_highway");
BENCHMARK_CAPTURE(BM_GroupContains, osm_amenity, "osm_amenity");
BENCHMARK_CAPTURE(BM_SetFind, osm_amenity, "osm_amenity");

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "GroupContains", "SetFind"); }
