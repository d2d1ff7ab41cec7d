#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest on the
# offscreen platform (a Qt program with no display and no platform set aborts), then
# runs the same tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Exits non-zero when any test fails, or when no test ran at all.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
repo=$(pwd)

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

# Every test has its own timeout as well; this one only guards a test that forgot it.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2 --timeout 600 --no-tests=error

# The sanitized build has its own folder, so the working build above stays as it is.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJARAS_SANITIZE=ON
cmake --build build-sanitize -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$repo/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j2 --timeout 900 --no-tests=error
