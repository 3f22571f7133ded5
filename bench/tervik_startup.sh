#!/usr/bin/env bash
# Start-up of tervik, from launch to its board shown on the screen, must take
# at most 1.3 times that of a bare Qt window of the same size. Both are
# measured from outside, in turn, on an X server of their own (Xvfb):
# firstwindow launches each and waits for the X server to map its window.
#   bench/tervik_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$(realpath "${1:-build}")
RUNS=${2:-15}

install_missing xvfb
build_targets "$BUILD" tervik bare_window firstwindow
start_xvfb

# Microseconds from launching the command to its window being mapped.
time_to_window() { "$BUILD/bench/firstwindow" "$@" 2>/dev/null; }

bare=()
board=()
cd "$ROOT/examples"
for ((i = 0; i < RUNS; ++i)); do
    bare+=("$(time_to_window "$BUILD/bench/bare_window" 819 734)")
    board+=("$(time_to_window "$BUILD/teamquiz/tervik")")
done

bare_ms=$(printf '%s\n' "${bare[@]}" | median)
board_ms=$(printf '%s\n' "${board[@]}" | median)
awk -v bare="$bare_ms" -v board="$board_ms" -v runs="$RUNS" 'BEGIN {
    ratio = board / bare
    printf "start-up: bare window %.1f ms, tervik %.1f ms (medians of %d), ratio %.2f (at most 1.3)\n", bare / 1000, board / 1000, runs, ratio
    exit !(ratio <= 1.3)
}'
