#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest on the
# offscreen platform (a Qt program with no display and no platform set aborts).
# Exits non-zero when any test fails, or when no test ran at all.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

# Every test has its own timeout as well; this one only guards a test that forgot it.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2 --timeout 600 --no-tests=error
