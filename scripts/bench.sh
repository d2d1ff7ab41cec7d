#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks into the Release build in build/ and runs
# them on Qt's offscreen platform: every benchmark, or only those named on the command line
# (e.g. `bash scripts/bench.sh bench_store bench_cli`). Each prints its figures as ratios to
# a baseline measured in the same run. The test command leaves the benchmarks out of its
# builds; this is the command that builds and runs them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DJARAS_BUILD_BENCHMARKS=ON
cmake --build build -j"$(nproc)"

benchmarks=("$@")
if (( ${#benchmarks[@]} == 0 )); then
    benchmarks=(bench_store bench_device bench_programming bench_export bench_cli bench_sound_store bench_window
                bench_window_actions bench_backup bench_history)
fi
status=0
for name in "${benchmarks[@]}"; do
    program="build/bench/$name"
    if [[ ! -x "$program" ]]; then
        echo "bench: $program was not built" >&2
        exit 1
    fi
    echo "== $name"
    QT_QPA_PLATFORM=offscreen "$program" || { echo "bench: $name failed" >&2; status=1; }
done
exit "$status"
