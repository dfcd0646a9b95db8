// Prefix queries on a map file's name index of 100,000 generated names (seeded, with umlauts),
// walking every answer, against a linear scan that folds each of the same names in memory and
// tests the prefix. Ratios of index to scan for prefixes of 1, 3 and 6 letters; answers per
// second of both as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "RatioReporter.h"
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

constexpr int kNames = 100000;

struct Fixture {
    std::vector<lang::StringPtr> names;
    // Per prefix length 1, 3, 6: prefixes taken from the names.
    std::vector<std::vector<lang::StringPtr>> prefixes{7};
    tarnel::feature::smd::SMDLoaderPtr loader;
    std::string path;
    std::string namesPath;

    Fixture() {
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        const std::string stem = (std::filesystem::temp_directory_path() / ("velmo-bench-names-" + std::to_string(::getpid()))).string();
        path = stem + ".smd";
        namesPath = stem + ".txt";
        const std::string command = (self.parent_path() / "smd_names_file_writer").string() + " " + std::to_string(kNames) +
                                    " " + path + " " + namesPath;
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot write " + path);
        std::ifstream in(namesPath);
        for (std::string line; std::getline(in, line);) names.push_back(lang::String::fromUTF8(line.c_str()));
        std::mt19937 random(7);
        for (int length : {1, 3, 6}) {
            for (int i = 0; i < 16; ++i) {
                const lang::StringPtr& n = names[random() % names.size()];
                prefixes[static_cast<std::size_t>(length)].push_back(n->substring(0, length));
            }
        }
        const lang::StringPtr file = lang::String::fromUTF8(path.c_str());
        loader = tarnel::feature::smd::SMDLoaderPtr(new tarnel::feature::smd::SMDLoader(
            file, tarnel::util::io::DataReaderPtr(new tarnel::util::io::FileDataReader(
                      tolv::base::java::io::FilePtr(new tolv::base::java::io::File(file))))));
        loader->readSections();
    }
    ~Fixture() {
        std::filesystem::remove(path);
        std::filesystem::remove(namesPath);
    }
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

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Index", "Scan"); }
