// A name-index search with the range strategy and "max-num=10" on one map with a table of 10^5
// generated names, over 1000 prefix queries, against the same names folded once into a sorted
// vector and searched with std::equal_range on folded prefixes. The engine reads and folds every
// name it compares; the reference has folded them all beforehand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "RatioReporter.h"
#include "engine/access/Database.h"
#include "engine/access/NameIndexSearch.h"
#include "engine/access/NameRecord.h"
#include "engine/base/NameMatching.h"
#include "support/NameIndexMaps.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;

constexpr std::size_t kNames = 100000;
constexpr std::size_t kQueries = 1000;
constexpr std::size_t kResults = 10;

std::string fold(std::string_view text) {
    com::kest::base::KString out;
    base::foldText(text, out, ts::asciiFoldingTime);
    return std::string(out);
}

struct Fixture {
    ts::TempDir dir;
    access::Database database{0};
    std::vector<std::string> prefixes;
    std::vector<std::string> queries;
    std::vector<std::string> folded;  // sorted

    Fixture() {
        // The pool holds a few copies of 10^5 names at most: the writer takes the names over, and
        // they are read back from its model.
        ts::NameIndexMapSpec spec;
        spec.typeCodes = {{"41000001", 0, "Point", {"Ortsname"}}};
        spec.tables = {{"Ortsname", ts::NameTableKind::text, {}}};
        spec.tables[0].names = ts::generateNames(kNames, 11);
        ts::NameSectionModel model;
        {
            const std::vector<unsigned char> bytes = ts::buildNameIndexMap(std::move(spec), model);
            const std::string path = dir.file("names.kvdf");
            ts::writeMapFile(path, bytes);
            if (database.addMap(path.c_str()) < 0) std::abort();
        }
        const std::vector<std::string>& names = model.tables[0].names;
        for (std::size_t i = 0; i < kQueries; ++i) {
            prefixes.push_back(ts::firstCodePoints(names[(i * 7919) % names.size()], 3 + i % 4));
            queries.push_back("^" + prefixes.back());
        }
        folded.reserve(names.size());
        for (const std::string& n : names) folded.push_back(fold(n));
        std::sort(folded.begin(), folded.end());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_NameIndex_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    access::NameRecordList list;
    std::size_t q = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(access::searchNameIndex(&f.database, f.queries[q], "max-num=10", list, nullptr));
        benchmark::DoNotOptimize(list.size());
        q = (q + 1) % f.queries.size();
    }
}
BENCHMARK(BM_NameIndex_Engine);

void BM_NameIndex_Reference(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<std::string> out;
    std::size_t q = 0;
    for (auto _ : state) {
        const std::string key = fold(f.prefixes[q]);
        // Bytes compared up to the key's length, so a name equals each of its beginnings.
        const std::size_t n = key.size();
        const auto less = [n](const std::string& a, const std::string& b) {
            return std::string_view(a).substr(0, n) < std::string_view(b).substr(0, n);
        };
        const auto [first, last] = std::equal_range(f.folded.begin(), f.folded.end(), key, less);
        out.assign(first, first + std::min<std::ptrdiff_t>(last - first, kResults));
        benchmark::DoNotOptimize(out.data());
        q = (q + 1) % f.prefixes.size();
    }
}
BENCHMARK(BM_NameIndex_Reference);

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Engine", "Reference"); }
