#pragma once
// Runs every registered benchmark and prints, after the usual table, each benchmark's
// CPU and wall time as ratios to the baseline named in its label (the baseline's
// function name; it is looked up with the same arguments as the benchmark's own).
//
// The machines are shared and noisy, so a benchmark and its baseline run interleaved in
// random order over several repetitions, and each ratio is taken between the two runs of
// the same repetition round. The report gives the spread of those ratios (min, median,
// max). Unless the command line says otherwise, `default_repetitions` rounds are run
// with random interleaving.

int Run_Benchmarks_With_Ratios(int argc, char** argv, int default_repetitions = 7);
