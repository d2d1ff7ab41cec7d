#!/usr/bin/env bash
# Installs what is missing, builds Jaras (Release) and starts the window program.
# A data root without a data folder first gets an empty one, "Default", so the program
# has something to open. With no display, the program runs under Xvfb, saves a picture
# of its main window and closes itself; the picture's path is printed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
repo=$(pwd)

bash scripts/install-deps.sh

# The benchmarks are left out here as in the test command; scripts/bench.sh builds them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DJARAS_BUILD_BENCHMARKS=OFF
cmake --build build -j"$(nproc)"

jaras="$repo/build/bin/jaras"
cli="$repo/build/bin/jaras-cli"
for program in "$jaras" "$cli"; do
    if [[ ! -x "$program" ]]; then
        echo "run: $program was not built" >&2
        exit 1
    fi
done

# jaras-cli sits beside the window program and finds the same data root: All_Data beside
# them (build/bin/All_Data), unless JARAS_DATA_ROOT says otherwise.
if ! "$cli" folders >/dev/null 2>&1; then
    echo "run: no data folder in the data root; creating an empty one named Default" >&2
    "$cli" init Default >/dev/null
fi

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$jaras"
fi

screenshot="$repo/build/jaras-screenshot.png"
rm -f "$screenshot"
echo "run: no display; running jaras under Xvfb for a screenshot" >&2
# The window program saves a picture of its main window to JARAS_SCREENSHOT shortly after
# showing it, then closes normally. The time limit only guards against a program that hangs.
status=0
xvfb-run -a -s "-screen 0 1400x800x24" \
    env -u QT_QPA_PLATFORM JARAS_SCREENSHOT="$screenshot" timeout 120 "$jaras" || status=$?
if [[ ! -s "$screenshot" ]]; then
    echo "run: jaras ended (status $status) without saving a screenshot to $screenshot" >&2
    exit 1
fi
if [[ $status -ne 0 ]]; then
    echo "run: jaras saved $screenshot but ended with status $status" >&2
    exit 1
fi
echo "$screenshot"
