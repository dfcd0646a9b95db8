// The toolkit's containers and text tools against the standard library (and the runtime's own
// tokenizer, and glibc's fnmatch) over the same data in the same process:
// - OOHashtable put into a new default table (growth included), get of present and of absent keys,
//   at 1,000 and 50,000 keys, against std::unordered_map<StringPtr, ObjectPtr> hashing with
//   String::hashCode and comparing with String::equals; both take the same String objects, whose
//   hashes are cached before the first run;
// - 64-bit keyed table put and get of 10^4 ids, against std::unordered_map (ids whose low 32 bits
//   are negative all start at slot 0 and share one probe chain, so they are not used here);
// - object buffer appends, against std::vector;
// - pooled tokenizer splits of short paths, against a new util::StringTokenizer per split;
// - wildcard matches of file names, against fnmatch on their UTF-8 form.
#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "sdf/util/SDFStringTokenizer.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/StringTokenizer.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/table/LOHashtable.h"
#include "toolkit/util/table/OOHashtable.h"

namespace {

namespace java = tolv::base::java;
using com::kest::map::tarnel::util::buffer::ObjectBuffer;
using com::kest::map::tarnel::util::buffer::ObjectBufferPtr;
using com::kest::map::tarnel::util::table::LOHashtable;
using com::kest::map::tarnel::util::table::LOHashtablePtr;
using com::kest::map::tarnel::util::table::OOHashtable;
using com::kest::map::tarnel::util::table::OOHashtablePtr;
using com::kest::sdf::util::SDFStringTokenizer;
using com::kest::sdf::util::WildcardMatcher;
using com::kest::sdf::util::WildcardMatcherPtr;
using java::lang::ObjectPtr;
using java::lang::String;
using java::lang::StringPtr;

constexpr std::size_t kKeys = 10000;
constexpr std::size_t kValues = 256;
// The larger object-table run: its present and absent keys fit in the process allocator's pool
// beside the table or the reference map being measured.
constexpr std::size_t kMostTextKeys = 50000;

// Not noexcept, so the map keeps each node's hash and compares it before calling equals.
struct StringHash {
    std::size_t operator()(const StringPtr& s) const { return static_cast<std::uint32_t>(s->hashCode()); }
};

struct StringEquals {
    bool operator()(const StringPtr& a, const StringPtr& b) const { return a->equals(b); }
};

using ReferenceObjectMap = std::unordered_map<StringPtr, ObjectPtr, StringHash, StringEquals>;

struct Fixture {
    std::vector<StringPtr> keys;
    std::vector<StringPtr> absentKeys;
    std::vector<std::int64_t> ids;
    std::vector<ObjectPtr> values;
    std::vector<StringPtr> paths;
    std::vector<StringPtr> names;
    std::vector<std::string> utf8Names;
    Fixture() {
        for (std::size_t i = 0; i < kMostTextKeys; ++i) {
            // Absent texts differ in the prefix: "prop-" with the number plus one would hash one
            // above a stored key and start every probe inside that key's run of full slots.
            const std::string text = "prop-" + std::to_string(i * 7919);
            const std::string absent = "gone-" + std::to_string(i * 7919);
            keys.push_back(String::fromUTF8(text.c_str()));
            absentKeys.push_back(String::fromUTF8(absent.c_str()));
            benchmark::DoNotOptimize(keys.back()->hashCode());
            benchmark::DoNotOptimize(absentKeys.back()->hashCode());
        }
        for (std::size_t i = 0; i < kKeys; ++i) {
            // Identifiers as map files number features: their low 32 bits are not negative.
            ids.push_back(static_cast<std::int64_t>(i) * 7919 + 1000000);
        }
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(kValues); ++i) {
            values.push_back(ObjectPtr(String::valueOf(i)));
        }
        for (int i = 0; i < 64; ++i) {
            const std::string path = "map.layer" + std::to_string(i) + ".style.line.width";
            paths.push_back(String::fromUTF8(path.c_str()));
            const std::string name =
                "map_" + std::to_string(10 + i) + (i % 3 == 0 ? "_roads.smd" : "_area.tmp");
            names.push_back(String::fromUTF8(name.c_str()));
            utf8Names.push_back(name);
        }
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

const char* const kPatterns[] = {"*.smd", "map_??_*.smd", "*a*r*d*"};

// A new container filled with kKeys entries per iteration.
template <class Fill>
void timeFills(benchmark::State& state, Fill fill) {
    for (auto _ : state) fill();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kKeys));
}

// kKeys lookups per iteration in a container filled once.
template <class Lookup>
void timeLookups(benchmark::State& state, Lookup lookup) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < kKeys; ++i) benchmark::DoNotOptimize(lookup(i));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kKeys));
}

// n operations per iteration, n from the benchmark's argument.
template <class Round>
void timeRounds(benchmark::State& state, Round round) {
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) round(n);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

OOHashtablePtr objectTable(std::size_t n) {
    const Fixture& f = fixture();
    OOHashtablePtr table(new OOHashtable());
    for (std::size_t i = 0; i < n; ++i) table->put(f.keys[i], f.values[i % kValues]);
    return table;
}

ReferenceObjectMap objectMap(std::size_t n) {
    const Fixture& f = fixture();
    ReferenceObjectMap map;
    for (std::size_t i = 0; i < n; ++i) map[f.keys[i]] = f.values[i % kValues];
    return map;
}

LOHashtablePtr longTable() {
    const Fixture& f = fixture();
    LOHashtablePtr table(new LOHashtable());
    for (std::size_t i = 0; i < kKeys; ++i) table->put(f.ids[i], f.values[i % kValues]);
    return table;
}

std::unordered_map<std::int64_t, ObjectPtr> longMap() {
    const Fixture& f = fixture();
    std::unordered_map<std::int64_t, ObjectPtr> map;
    for (std::size_t i = 0; i < kKeys; ++i) map[f.ids[i]] = f.values[i % kValues];
    return map;
}

void BM_ToolkitObjectTablePut(benchmark::State& state) {
    timeRounds(state, [](std::size_t n) { benchmark::DoNotOptimize(objectTable(n).get()); });
}

void BM_ReferenceObjectTablePut(benchmark::State& state) {
    timeRounds(state, [](std::size_t n) { benchmark::DoNotOptimize(objectMap(n).size()); });
}

// One get per key of the list, in a table or map holding the benchmark's argument of keys.
void timeTableGets(benchmark::State& state, const std::vector<StringPtr>& keys) {
    const OOHashtablePtr table = objectTable(static_cast<std::size_t>(state.range(0)));
    timeRounds(state, [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(table->get(keys[i]).get());
    });
}

void timeMapGets(benchmark::State& state, const std::vector<StringPtr>& keys) {
    const ReferenceObjectMap map = objectMap(static_cast<std::size_t>(state.range(0)));
    timeRounds(state, [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const auto found = map.find(keys[i]);
            benchmark::DoNotOptimize(found == map.end() ? nullptr : found->second.get());
        }
    });
}

void BM_ToolkitObjectTableGetPresent(benchmark::State& state) { timeTableGets(state, fixture().keys); }

void BM_ReferenceObjectTableGetPresent(benchmark::State& state) { timeMapGets(state, fixture().keys); }

void BM_ToolkitObjectTableGetAbsent(benchmark::State& state) { timeTableGets(state, fixture().absentKeys); }

void BM_ReferenceObjectTableGetAbsent(benchmark::State& state) { timeMapGets(state, fixture().absentKeys); }

void BM_ToolkitLongTablePut(benchmark::State& state) {
    timeFills(state, [] { benchmark::DoNotOptimize(longTable().get()); });
}

void BM_ReferenceLongTablePut(benchmark::State& state) {
    timeFills(state, [] { benchmark::DoNotOptimize(longMap().size()); });
}

void BM_ToolkitLongTableGet(benchmark::State& state) {
    const LOHashtablePtr table = longTable();
    timeLookups(state, [&](std::size_t i) { return table->get(fixture().ids[i]).get(); });
}

void BM_ReferenceLongTableGet(benchmark::State& state) {
    const auto map = longMap();
    timeLookups(state, [&](std::size_t i) { return map.find(fixture().ids[i])->second.get(); });
}

void BM_ToolkitBufferAdd(benchmark::State& state) {
    const Fixture& f = fixture();
    timeFills(state, [&] {
        ObjectBufferPtr buffer(new ObjectBuffer());
        for (std::size_t i = 0; i < kKeys; ++i) buffer->add(f.values[i % kValues]);
        benchmark::DoNotOptimize(buffer->size);
    });
}

void BM_ReferenceBufferAdd(benchmark::State& state) {
    const Fixture& f = fixture();
    timeFills(state, [&] {
        std::vector<ObjectPtr> buffer;
        for (std::size_t i = 0; i < kKeys; ++i) buffer.push_back(f.values[i % kValues]);
        benchmark::DoNotOptimize(buffer.size());
    });
}

void BM_ToolkitTokenize(benchmark::State& state) {
    const Fixture& f = fixture();
    const StringPtr dot = String::fromUTF8(".");
    for (auto _ : state) {
        for (const StringPtr& path : f.paths) {
            const auto tokenizer = SDFStringTokenizer::obtain();
            tokenizer->reset(path, dot);
            while (tokenizer->hasMoreTokens()) benchmark::DoNotOptimize(tokenizer->nextToken().get());
            SDFStringTokenizer::release(tokenizer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.paths.size()));
}

void BM_ReferenceTokenize(benchmark::State& state) {
    const Fixture& f = fixture();
    const StringPtr dot = String::fromUTF8(".");
    for (auto _ : state) {
        for (const StringPtr& path : f.paths) {
            java::util::StringTokenizerPtr tokenizer(new java::util::StringTokenizer(path, dot));
            while (tokenizer->hasMoreTokens()) benchmark::DoNotOptimize(tokenizer->nextToken().get());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.paths.size()));
}

void BM_ToolkitWildcard(benchmark::State& state) {
    const Fixture& f = fixture();
    std::vector<WildcardMatcherPtr> matchers;
    for (const char* p : kPatterns) matchers.emplace_back(new WildcardMatcher(String::fromUTF8(p)));
    int hits = 0;
    for (auto _ : state) {
        for (const WildcardMatcherPtr& m : matchers) {
            for (const StringPtr& name : f.names) hits += m->matches(name) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(f.names.size() * std::size(kPatterns)));
}

void BM_ReferenceWildcard(benchmark::State& state) {
    const Fixture& f = fixture();
    int hits = 0;
    for (auto _ : state) {
        for (const char* p : kPatterns) {
            for (const std::string& name : f.utf8Names) hits += fnmatch(p, name.c_str(), 0) == 0 ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(f.names.size() * std::size(kPatterns)));
}

BENCHMARK(BM_ToolkitObjectTablePut)->Arg(1000)->Arg(kMostTextKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceObjectTablePut)->Arg(1000)->Arg(kMostTextKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitObjectTableGetPresent)->Arg(1000)->Arg(kMostTextKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceObjectTableGetPresent)->Arg(1000)->Arg(kMostTextKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitObjectTableGetAbsent)->Arg(1000)->Arg(kMostTextKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceObjectTableGetAbsent)->Arg(1000)->Arg(kMostTextKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitLongTablePut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceLongTablePut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitLongTableGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceLongTableGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitBufferAdd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceBufferAdd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitTokenize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceTokenize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitWildcard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceWildcard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Toolkit", "Reference"); }
