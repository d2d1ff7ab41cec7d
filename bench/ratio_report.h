#pragma once
// Runs every registered benchmark and prints, after the usual table, each benchmark's
// time as a ratio to the baseline named in its "baseline" label.

int Run_Benchmarks_With_Ratios(int argc, char** argv);
