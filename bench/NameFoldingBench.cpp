// Folding throughput against memcpy of the same bytes, and matching folded names (exact and
// approximate) against folding the same names.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/access/UnicodeFolding.h"
#include "engine/base/RegexMatcher.h"

namespace {

using namespace com::kest::quor;

const char* const kWords[] = {"Berlin", "Straße", "Łódź", "Ærøskøbing", "Saint-Étienne", "Αθήνα",
                              "Москва", "Київ", "東京都", "서울", "İstanbul", "Zürich",
                              "Malmö", "Ñuñoa", "Hauptstraße 12", "Rue de l'Église"};

// About 1 MB of names in mixed scripts.
const std::string& mixedText() {
    static const std::string text = [] {
        std::mt19937 rng(11);
        std::string s;
        while (s.size() < (1u << 20)) {
            s += kWords[rng() % std::size(kWords)];
            s += ' ';
        }
        return s;
    }();
    return text;
}

// 4096 names of one to three words.
const std::vector<std::string>& names() {
    static const std::vector<std::string> v = [] {
        std::mt19937 rng(5);
        std::vector<std::string> out(4096);
        for (std::string& n : out) {
            for (auto w = static_cast<std::uint32_t>(rng() % 3);; --w) {
                n += kWords[rng() % std::size(kWords)];
                if (w == 0) break;
                n += ' ';
            }
        }
        return out;
    }();
    return v;
}

void BM_FoldUtf8Range(benchmark::State& state) {
    const std::string& text = mixedText();
    std::vector<unsigned char> out(3 * text.size());
    for (auto _ : state) {
        std::uint32_t n = 0;
        access::foldUtf8Range(text.data(), static_cast<std::uint32_t>(text.size()), out.data(), n);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FoldUtf8Range);

void BM_Memcpy(benchmark::State& state) {
    const std::string& text = mixedText();
    std::vector<unsigned char> out(3 * text.size());
    for (auto _ : state) {
        std::memcpy(out.data(), text.data(), text.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Memcpy);

void BM_FoldNames(benchmark::State& state) {
    const std::vector<std::string>& v = names();
    std::vector<unsigned char> out(1024);
    for (auto _ : state) {
        for (const std::string& n : v) {
            std::uint32_t length = 0;
            access::foldUtf8RangeAscii(n.data(), static_cast<std::uint32_t>(n.size()), out.data(), length);
            benchmark::DoNotOptimize(length);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}
BENCHMARK(BM_FoldNames);

// exact: the pattern compiled with own folding and no options block (any block makes the match
// approximate).
void matchNames(benchmark::State& state, const char* pattern, bool exact) {
    const std::vector<std::string>& v = names();
    base::RegexMatcher matcher;
    const bool ok = exact ? matcher.compileText(pattern, true, 0xFFFFFFFFu) : matcher.compile(pattern, 0xFFFFFFFFu);
    if (!ok) {
        state.SkipWithError("pattern does not compile");
        return;
    }
    std::int64_t hits = 0;
    for (auto _ : state) {
        for (const std::string& n : v) hits += matcher.match(n) >= 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

void BM_MatchExact(benchmark::State& state) { matchNames(state, "zurich", true); }
BENCHMARK(BM_MatchExact);

void BM_MatchApproximate(benchmark::State& state) { matchNames(state, "zurich<p1~2>", false); }
BENCHMARK(BM_MatchApproximate);

// Prints the ratios of the same run at the end.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) continue;
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();  // ns per iteration
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto t = [&](const char* name) { return times_.count(name) ? times_[name] : 0.0; };
        const double perName = static_cast<double>(names().size());
        if (t("BM_Memcpy") > 0) {
            const double mb = static_cast<double>(mixedText().size()) / 1e6;
            std::printf("foldUtf8Range %.0f MB/s, memcpy %.0f MB/s, fold / memcpy time = %.1f\n",
                        mb / (t("BM_FoldUtf8Range") * 1e-9), mb / (t("BM_Memcpy") * 1e-9),
                        t("BM_FoldUtf8Range") / t("BM_Memcpy"));
        }
        if (t("BM_FoldNames") > 0) {
            for (const char* m : {"BM_MatchExact", "BM_MatchApproximate"}) {
                std::printf("%s: %.0f ns per name, %.2f s per 10^6 names, %.1f x folding the same names "
                            "(%.0f ns per name)\n",
                            m, t(m) / perName, t(m) / perName * 1e6 * 1e-9, t(m) / t("BM_FoldNames"),
                            t("BM_FoldNames") / perName);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
