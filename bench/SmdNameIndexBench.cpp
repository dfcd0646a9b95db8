// Prefix queries on a map file's name index of 100,000 generated names (seeded, with umlauts),
// walking every answer, against a linear scan that folds each of the same names in memory and
// tests the prefix. Ratios of index to scan for prefixes of 1, 3 and 6 letters; answers per
// second of both as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "support/SmdWriter.h"
#include "tolv/base/java/io/File.h"
#include "toolkit/feature/names/Name.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/feature/smd/NameFold.h"
#include "toolkit/feature/smd/SMDLoader.h"
#include "toolkit/feature/smd/SMDNameIndex.h"
#include "toolkit/util/io/FileDataReader.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace tarnel = ::com::kest::map::tarnel;
using velmo::test::SmdWriter;

constexpr int kNames = 100000;

struct Fixture {
    std::vector<lang::StringPtr> names;
    // Per prefix length 1, 3, 6: prefixes taken from the names.
    std::vector<std::vector<lang::StringPtr>> prefixes{7};
    tarnel::feature::smd::SMDLoaderPtr loader;
    std::string path;

    Fixture() {
        std::mt19937 random(20261228);
        const char* syllables[] = {"ber", "lin", "mün", "chen", "köl", "nau", "dorf", "stadt", "bach", "über",
                                   "feld", "hau", "sen", "wald", "gär", "ten", "ro", "sa", "ma", "ka"};
        std::set<std::string> seen;
        std::vector<std::pair<std::string, std::vector<std::int64_t>>> entries;
        while (static_cast<int>(entries.size()) < kNames) {
            std::string name;
            const int parts = 2 + static_cast<int>(random() % 3);
            for (int i = 0; i < parts; ++i) name += syllables[random() % 20];
            name[0] = static_cast<char>(name[0] - 32 * (name[0] >= 'a' && name[0] <= 'z'));
            name += " " + std::to_string(random() % 1000);
            if (!seen.insert(name).second) continue;
            entries.push_back({name, {static_cast<std::int64_t>(entries.size())}});
        }
        for (const auto& e : entries) names.push_back(lang::String::fromUTF8(e.first.c_str()));
        for (int length : {1, 3, 6}) {
            for (int i = 0; i < 16; ++i) {
                const lang::StringPtr& n = names[random() % names.size()];
                prefixes[static_cast<std::size_t>(length)].push_back(n->substring(0, length));
            }
        }
        SmdWriter w;
        SmdWriter::Header h;
        h.entries = {{"version", SmdWriter::versionValue("0.3"), {}}, {"typecodes", {}, {}}, {"propertyNames", {}, {}}};
        w.header(h);
        w.nameIndexSection({{"/default", kNames, SmdWriter::nameTreeOf(entries), {}}});
        path = (std::filesystem::temp_directory_path() / ("velmo-bench-names-" + std::to_string(::getpid()) + ".smd")).string();
        w.writeTo(path);
        const lang::StringPtr file = lang::String::fromUTF8(path.c_str());
        loader = tarnel::feature::smd::SMDLoaderPtr(new tarnel::feature::smd::SMDLoader(
            file, tarnel::util::io::DataReaderPtr(new tarnel::util::io::FileDataReader(
                      tolv::base::java::io::FilePtr(new tolv::base::java::io::File(file))))));
        loader->readSections();
    }
    ~Fixture() { std::filesystem::remove(path); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_IndexPrefix(benchmark::State& state) {
    Fixture& f = fixture();
    const auto& prefixes = f.prefixes[static_cast<std::size_t>(state.range(0))];
    const tarnel::feature::names::NamePtr out(new tarnel::feature::names::Name());
    std::int64_t answers = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const tarnel::feature::names::NameQueryPtr q(new tarnel::feature::names::NameQuery(lang::StringPtr(), prefixes[i++ % prefixes.size()]));
        const auto e = f.loader->nameIndex->findNames(q);
        while (e->next(out)) ++answers;
    }
    state.counters["answers/s"] = benchmark::Counter(static_cast<double>(answers), benchmark::Counter::kIsRate);
}

void BM_ScanPrefix(benchmark::State& state) {
    Fixture& f = fixture();
    const auto& prefixes = f.prefixes[static_cast<std::size_t>(state.range(0))];
    std::int64_t answers = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const lang::StringPtr folded = tarnel::feature::smd::foldName(prefixes[i++ % prefixes.size()]);
        for (const lang::StringPtr& n : f.names) {
            if (tarnel::feature::smd::foldName(n)->startsWith(folded)) ++answers;
        }
    }
    state.counters["answers/s"] = benchmark::Counter(static_cast<double>(answers), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_IndexPrefix)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanPrefix)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("Index", "Scan");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
