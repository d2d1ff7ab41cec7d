#!/usr/bin/env bash
# The long random rounds of the fault table: every writing command of jaras-cli killed at
# many random moments and raced by a second process many times, on top of the table's
# other faults. The test command runs the same program with a few rounds; this one runs
# `ROUNDS` (default 40) of each, from the seed `SEED` (default: a new one, printed, so that
# a failing round can be run again). Extra arguments go to the test program, e.g. a row:
#   bash scripts/fault-rounds.sh 'Every_Writing_Command_Under_Every_Fault:print, killed'
# Needs root for the disks it mounts (without, those rows are skipped).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target test_fault_table jaras-cli

rounds="${ROUNDS:-40}"
seed="${SEED:-$(( (RANDOM << 15) | RANDOM ))}"
echo "fault rounds: $rounds kills and races per command, seed $seed"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.local/share"
JARAS_FAULT_ROUNDS="$rounds" JARAS_FAULT_SEED="$seed" QT_QPA_PLATFORM=offscreen HOME="$home" \
    XDG_DATA_HOME="$home/.local/share" LANG=C.UTF-8 build/tests/cli/test_fault_table "$@"
