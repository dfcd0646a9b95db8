#pragma once
// Console output plus, at the end, each measured run's real time as a ratio to its reference run:
// the run whose name has the reference word where the measured one has the subject word; further
// pairs of words can compare a named counter (a rate, a cost) the same way. Run with
// --benchmark_repetitions=N (and --benchmark_enable_random_interleaving=true on a busy machine) to
// compare medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace velmo_bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string subject, std::string reference)
        : subject_(std::move(subject)), reference_(std::move(reference)) {}

    // The counter of the runs named with subject, as a ratio to the same counter of the runs named
    // with reference in its place.
    RatioReporter& compareCounter(std::string subject, std::string reference, std::string counter) {
        counterPairs_.push_back({std::move(subject), std::move(reference), std::move(counter)});
        return *this;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions a benchmark's median stands for it (it comes after the single runs).
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.str()] = run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters) counters_[counter][run.run_name.str()] = value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        printRatios(subject_, reference_, times_, "");
        for (const CounterPair& p : counterPairs_) {
            const auto values = counters_.find(p.counter);
            if (values != counters_.end()) printRatios(p.subject, p.reference, values->second, p.counter);
        }
    }

private:
    struct CounterPair {
        std::string subject;
        std::string reference;
        std::string counter;
    };

    static void printRatios(const std::string& subject, const std::string& referenceWord,
                            const std::map<std::string, double>& values, const std::string& counter) {
        for (const auto& [name, value] : values) {
            const std::size_t at = name.find(subject);
            if (at == std::string::npos) continue;
            const std::string referenceName = std::string(name).replace(at, subject.size(), referenceWord);
            const auto reference = values.find(referenceName);
            if (reference == values.end() || reference->second <= 0) continue;
            if (counter.empty()) {
                std::printf("ratio %s / %s = %.2f\n", name.c_str(), referenceName.c_str(), value / reference->second);
            } else {
                // Counter ratios may be far from 1: three significant digits.
                std::printf("ratio %s %s / %s = %.3g\n", name.c_str(), counter.c_str(), referenceName.c_str(),
                            value / reference->second);
            }
        }
    }

    std::string subject_;
    std::string reference_;
    std::map<std::string, double> times_;
    std::vector<CounterPair> counterPairs_;
    std::map<std::string, std::map<std::string, double>> counters_;
};

// A benchmark program's whole main: run the benchmarks the command line selects and print the
// ratios of the runs named with subject to those named with reference.
inline int runWithRatios(int argc, char** argv, const char* subject, const char* reference) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(subject, reference);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace velmo_bench
