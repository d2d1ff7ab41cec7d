#pragma once
// Whole programs run as children, for the benchmarks that time or weigh a process as an
// operator's script starts it: Google Benchmark measures only the calling process.

#include <string>
#include <vector>

struct TChild_Usage
{
    double Wall = 0;     // seconds
    double Cpu = 0;      // user and system seconds, from wait4
    double Peak_Mb = 0;  // the child's maximum resident set
};

// Runs `args` (the program first) with its output thrown away and the caller's
// environment; exits the benchmark when it cannot start or does not exit with 0.
TChild_Usage Run_Child(const std::vector<std::string>& args);

struct TSpread
{
    double Min, Median, Max;
};

TSpread Spread(std::vector<double> values);
