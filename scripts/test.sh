#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest on the
# offscreen platform (a Qt program with no display and no platform set aborts), then
# runs the same tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Exits non-zero when any test fails, or when no test ran at all.
#
# Compiling is most of the time, so neither build has the benchmarks (scripts/bench.sh
# builds and runs them), and the sanitized build compiles while the first suite runs:
# the tests mostly wait on processes, sockets and timers, and the compiler, at a lower
# priority than the tests, takes the processor time they leave.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
repo=$(pwd)

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DJARAS_BUILD_BENCHMARKS=OFF -DJARAS_WARNINGS_AS_ERRORS=ON
# The sanitized build has its own folder, so the working build above stays as it is.
# -O1 and line tables only (-g1) compile much faster than -O2 -g; the sanitizers check
# the same, and their reports still name each frame's function, file and line.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJARAS_SANITIZE=ON -DJARAS_WARNINGS_AS_ERRORS=ON \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
cmake --build build -j"$(nproc)"

sanitize_log=build-sanitize/build.log
nice -n 10 cmake --build build-sanitize -j"$(nproc)" >"$sanitize_log" 2>&1 &
sanitize_build=$!
# A suite that stops this script early does not leave the compiler running.
trap 'kill "$sanitize_build" 2>/dev/null || true' EXIT

status=0
# Every test has its own timeout as well; this one only guards a test that forgot it.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2 --timeout 600 --no-tests=error || status=$?

echo "test: waiting for the sanitized build (its output follows)"
sanitize_status=0
wait "$sanitize_build" || sanitize_status=$?
trap - EXIT
cat "$sanitize_log"
if (( sanitize_status != 0 )); then
    echo "test: the sanitized build failed" >&2
    exit 1
fi

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$repo/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j2 --timeout 900 --no-tests=error || status=$?
exit "$status"
