#pragma once
// Console output plus, at the end, each measured run's real time as a ratio to its reference run:
// the run whose name has the reference word where the measured one has the subject word. Run with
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

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions a benchmark's median stands for it (it comes after the single runs).
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, time] : times_) {
            const std::size_t at = name.find(subject_);
            if (at == std::string::npos) continue;
            const std::string referenceName = std::string(name).replace(at, subject_.size(), reference_);
            const auto reference = times_.find(referenceName);
            if (reference == times_.end() || reference->second <= 0) continue;
            std::printf("ratio %s / %s = %.2f\n", name.c_str(), referenceName.c_str(), time / reference->second);
        }
    }

private:
    std::string subject_;
    std::string reference_;
    std::map<std::string, double> times_;
};

}  // namespace velmo_bench
