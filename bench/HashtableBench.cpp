// Hashtable against std::unordered_map over the same 5 * 10^4 texts and value objects: put into a new
// table (growth included) and get of every key. The runtime's String caches its hash; std::hash
// computes it on every call. 10^5 keys with their entries do not fit the 32 MiB object pool next
// to the reference map's copies, so the fixture holds half as many and 1024 shared values.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Hashtable.h"

namespace {

using tolv::base::java::lang::ObjectPtr;
using tolv::base::java::lang::String;
using tolv::base::java::lang::StringPtr;
using tolv::base::java::util::Hashtable;
using tolv::base::java::util::HashtablePtr;

constexpr std::size_t kKeys = 50000;
constexpr std::size_t kValues = 1024;

struct Fixture {
    std::vector<StringPtr> keys;
    std::vector<std::u16string> texts;
    std::vector<ObjectPtr> values;
    Fixture() {
        for (std::size_t i = 0; i < kKeys; ++i) {
            const std::string text = "key-" + std::to_string(i * 7919);
            keys.push_back(String::fromUTF8(text.c_str()));
            texts.emplace_back(keys.back()->units());
        }
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(kValues); ++i) values.push_back(ObjectPtr(String::valueOf(i)));
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void BM_HashtablePut(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        HashtablePtr table(new Hashtable());
        for (std::size_t i = 0; i < kKeys; ++i) table->put(f.keys[i], f.values[i % kValues]);
        benchmark::DoNotOptimize(table.get());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kKeys));
}

void BM_UnorderedMapPut(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        std::unordered_map<std::u16string, ObjectPtr> map;
        for (std::size_t i = 0; i < kKeys; ++i) map[f.texts[i]] = f.values[i % kValues];
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kKeys));
}

void BM_HashtableGet(benchmark::State& state) {
    const Fixture& f = fixture();
    HashtablePtr table(new Hashtable());
    for (std::size_t i = 0; i < kKeys; ++i) table->put(f.keys[i], f.values[i % kValues]);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kKeys; ++i) benchmark::DoNotOptimize(table->get(f.keys[i]).get());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kKeys));
}

void BM_UnorderedMapGet(benchmark::State& state) {
    const Fixture& f = fixture();
    std::unordered_map<std::u16string, ObjectPtr> map;
    for (std::size_t i = 0; i < kKeys; ++i) map[f.texts[i]] = f.values[i % kValues];
    for (auto _ : state) {
        for (std::size_t i = 0; i < kKeys; ++i) benchmark::DoNotOptimize(map.find(f.texts[i])->second.get());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kKeys));
}

BENCHMARK(BM_HashtablePut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapPut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashtableGet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapGet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velmo_bench::runWithRatios(argc, argv, "Hashtable", "UnorderedMap");
}
