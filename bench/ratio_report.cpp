/*
 * Records the time of each repetition while the benchmarks run, then prints how each labelled
 * benchmark compares with its baseline. Run_Benchmarks_With_Ratios prepares the arguments, gives
 * the library a TRatio_Reporter and, once the runs are over, hands that reporter to Print_Ratios.
 * The reporter's Series map links the two halves: ReportRuns fills it under the names Key_Of
 * builds, and Print_Ratios looks up both sides of a pair by such names.
 */
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Seconds per iteration of one repetition of one benchmark.
struct TRepetition
{
    double Cpu = 0;
    double Wall = 0;
};

// All that is kept of one benchmark, gathered over several ReportRuns calls.
struct TSeries
{
    // A complete key with arguments, not the bare label. Empty when no run carried a label, and
    // then no ratio row is printed.
    std::string Baseline;
    // By repetition index: the rounds of random interleaving.
    std::map<long long, TRepetition> Repetitions;
    // Never reset: one failed repetition withholds the ratio of the whole series, and of every
    // series that has it as baseline.
    bool Failed = false;
    // Where the benchmark was registered, so that the ratios come out in that order
    // rather than in the shuffled order of the runs.
    std::pair<long long, long long> Registered{0, 0};
};

// The name a benchmark is paired by: its function and its arguments, without the
// "repeats:" and timing suffixes that depend on how it was started.
std::string Key_Of(const std::string& function, const std::string& args)
{
    // Function "Send" with arguments "64/2" gives "Send/64/2"; without arguments it is just
    // "Send".
    return args.empty() ? function : function + "/" + args;
}

// Keeps every repetition for the ratios, and shows the console only the aggregates once
// there are several repetitions (one row per repetition drowns the table).
class TRatio_Reporter : public benchmark::ConsoleReporter
{
public:
    explicit TRatio_Reporter(OutputOptions options) : ConsoleReporter(options) {}

    std::map<std::string, TSeries> Series;
    // Each key once, in the order of its first run; Print_Ratios sorts a copy.
    std::vector<std::string> Order;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        const bool aggregated = std::any_of(runs.begin(), runs.end(),
                                            [](const Run& run) { return run.run_type == Run::RT_Aggregate; });
        for (const Run& run : runs) {
            // Failed runs are shown even beside aggregates, so that their error message is not
            // lost.
            if (!aggregated || run.run_type == Run::RT_Aggregate || run.error_occurred)
                shown.push_back(run);
            // Aggregates such as the mean belong to no round and must not enter the ratios.
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string key = Key_Of(run.run_name.function_name, run.run_name.args);
            // try_emplace leaves an existing entry alone, so later repetitions add to the same
            // series and the key enters Order only once.
            auto [entry, added] = Series.try_emplace(key);
            if (added)
                Order.push_back(key);
            TSeries& series = entry->second;
            series.Registered = {run.family_index, run.per_family_instance_index};
            // The label names a function only. With the label "Old", a run with arguments "64" is
            // paired with "Old/64".
            if (!run.report_label.empty())
                series.Baseline = Key_Of(run.report_label, run.run_name.args);
            // Also keeps a zero count out of the divisions below.
            if (run.error_occurred || run.iterations <= 0) {
                series.Failed = true;
                continue;
            }
            const double iterations = double(run.iterations);
            // The library accumulates seconds over all iterations: 2 s over 1000 iterations are
            // stored as 0.002. A negative index, meaning no repetition number, is filed as round
            // 0.
            series.Repetitions[run.repetition_index < 0 ? 0 : run.repetition_index]
                = {run.cpu_accumulated_time / iterations, run.real_accumulated_time / iterations};
        }
        ConsoleReporter::ReportRuns(shown);
    }
};

struct TSpread
{
    double Min = 0;
    double Median = 0;
    double Max = 0;
};

// Sorts its own copy, so the caller's round order survives. The values must not be empty. For an
// even count the median is the mean of the middle two: 1, 2, 3, 10 gives 2.5.
TSpread Spread_Of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// Picks the unit by size: 0.0025 becomes "2.50 ms" and 0.00004 becomes "40.0 us".
std::string Duration_Text(double seconds)
{
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}

bool Has_Flag(int argc, char** argv, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        // The name must end at '=' or at the end of the argument, so a longer flag with the same
        // beginning does not count. Equal first characters guarantee that the index `length` is at
        // most the terminator.
        if (std::strncmp(argv[i], name, length) == 0 && (argv[i][length] == '=' || argv[i][length] == '\0'))
            return true;
    }
    return false;
}

void Print_Ratios(const TRatio_Reporter& reporter)
{
    std::vector<std::string> order = reporter.Order;
    // Compares the family first and the instance within it second; equal pairs keep their
    // first-run order.
    std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        return reporter.Series.at(a).Registered < reporter.Series.at(b).Registered;
    });
    bool header = false;
    for (const std::string& key : order) {
        const TSeries& ours = reporter.Series.at(key);
        if (ours.Baseline.empty())
            continue;
        const auto found = reporter.Series.find(ours.Baseline);
        // Printed with the first labelled benchmark, so a run without any baselines gets no empty
        // table.
        if (!header) {
            std::printf("\nRatios to their baselines (ours / baseline, each ratio within one repetition round):\n");
            std::printf("  %-22s %-26s %6s  %-22s  %-22s  %s\n", "benchmark", "baseline", "rounds",
                        "CPU min / median / max", "wall min / median / max", "medians, ours : baseline (CPU; wall)");
            header = true;
        }
        if (found == reporter.Series.end() || ours.Failed || found->second.Failed) {
            std::printf("  %-22s %-26s  no ratio: %s\n", key.c_str(), ours.Baseline.c_str(),
                        found == reporter.Series.end() ? "baseline not run" : "a run failed");
            continue;
        }
        const TSeries& baseline = found->second;
        std::vector<double> cpu;
        std::vector<double> wall;
        std::vector<double> our_cpu;
        std::vector<double> base_cpu;
        std::vector<double> our_wall;
        std::vector<double> base_wall;
        for (const auto& [round, times] : ours.Repetitions) {
            const auto other = baseline.Repetitions.find(round);
            // Only rounds present on both sides count, and a baseline time of zero cannot be
            // divided by.
            if (other == baseline.Repetitions.end() || other->second.Cpu <= 0 || other->second.Wall <= 0)
                continue;
            cpu.push_back(times.Cpu / other->second.Cpu);
            wall.push_back(times.Wall / other->second.Wall);
            our_cpu.push_back(times.Cpu);
            base_cpu.push_back(other->second.Cpu);
            our_wall.push_back(times.Wall);
            base_wall.push_back(other->second.Wall);
        }
        // Spread_Of needs at least one value. All six lists grow together, so testing one is
        // enough.
        if (cpu.empty()) {
            std::printf("  %-22s %-26s  no ratio: no common round\n", key.c_str(), ours.Baseline.c_str());
            continue;
        }
        const TSpread c = Spread_Of(cpu);
        const TSpread w = Spread_Of(wall);
        // The medians at the end are taken separately for each side, so their quotient may differ
        // from the median ratio. Ours 1, 4, 3 against 1, 2, 3 gives a median ratio of 1, but
        // medians of 3 : 2.
        std::printf("  %-22s %-26s %6zu  %6.2f %6.2f %6.2f    %6.2f %6.2f %6.2f    %s : %s; %s : %s\n", key.c_str(),
                    ours.Baseline.c_str(), cpu.size(), c.Min, c.Median, c.Max, w.Min, w.Median, w.Max,
                    Duration_Text(Spread_Of(our_cpu).Median).c_str(), Duration_Text(Spread_Of(base_cpu).Median).c_str(),
                    Duration_Text(Spread_Of(our_wall).Median).c_str(), Duration_Text(Spread_Of(base_wall).Median).c_str());
    }
}

}  // namespace

int Run_Benchmarks_With_Ratios(int argc, char** argv, int default_repetitions)
{
    // Defaults go before the operator's own flags, which therefore still decide.
    std::vector<std::string> defaults;
    if (!Has_Flag(argc, argv, "--benchmark_repetitions"))
        defaults.push_back("--benchmark_repetitions=" + std::to_string(default_repetitions));
    if (!Has_Flag(argc, argv, "--benchmark_enable_random_interleaving"))
        defaults.push_back("--benchmark_enable_random_interleaving=true");
    // Holds pointers into the strings of `defaults`, which must therefore not change or go away
    // while the arguments are in use.
    std::vector<char*> arguments{argv[0]};
    for (std::string& flag : defaults)
        arguments.push_back(flag.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = int(arguments.size());
    // Added after `count` is taken: it ends the list as in a normal argv but is not an argument.
    arguments.push_back(nullptr);

    // Initialize removes the flags it knows and lowers `count`, so whatever remains is
    // unrecognised. It works on the copied list, which leaves argv complete for the colour check
    // below.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    // Colours only on a terminal, as the library's own reporter does.
    const bool colour = isatty(STDOUT_FILENO) && !Has_Flag(argc, argv, "--benchmark_color=false")
        && !Has_Flag(argc, argv, "--benchmark_color=no");
    TRatio_Reporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Print_Ratios(reporter);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
