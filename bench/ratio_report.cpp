#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the mean time of every run next to the console output.
class TRatio_Reporter : public benchmark::ConsoleReporter
{
public:
    struct TResult
    {
        std::string Name;
        std::string Baseline;
        double Nanoseconds;
    };
    std::vector<TResult> Results;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                Results.push_back({run.benchmark_name(), run.report_label,
                                   run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0)});
        }
    }
};

}  // namespace

int Run_Benchmarks_With_Ratios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRatio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::map<std::string, double> times;
    for (const auto& result : reporter.Results)
        times[result.Name] = result.Nanoseconds;
    std::printf("\nRatios to their baselines (same run):\n");
    for (const auto& result : reporter.Results) {
        const auto baseline = times.find(result.Baseline);
        if (baseline != times.end() && baseline->second > 0)
            std::printf("  %-40s %8.2f x %s\n", result.Name.c_str(), result.Nanoseconds / baseline->second,
                        result.Baseline.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
