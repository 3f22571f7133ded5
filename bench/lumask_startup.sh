#!/usr/bin/env bash
# Start-up time and peak memory of lumask against a bare Qt window of the
# same size:  bench/lumask_startup.sh BUILD_DIR
#
# Both programs run side by side under Xvfb, several times each, in turn.
# Start-up is the time from spawning the program until the X server maps
# its window (timed by bench/firstwindow.c); peak memory is the process's
# VmHWM, read half a second after the window shows (seen with xdotool). The medians
# of lumask must stay within 1.3 times those of the bare window.
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=$(cd "${1:?usage: bench/lumask_startup.sh BUILD_DIR}" && pwd)
RUNS=${RUNS:-9}
LIMIT=1.3

install_missing xvfb xdotool
build_targets "$BUILD" lumask bare_window firstwindow
start_xvfb

LUMASK=("$BUILD/selftest/lumask")
BARE=("$BUILD/bench/bare_window" 774 621 --frameless) # the test window's client area
FIRSTWINDOW=$BUILD/bench/firstwindow

# One run: prints "milliseconds-to-window peak-kB".
measure() {
    local start_us pid hwm
    start_us=$("$FIRSTWINDOW" "$@" 2>/dev/null)
    "$@" >/dev/null 2>&1 &
    pid=$!
    if ! wait_for 20 xdotool search --onlyvisible --pid "$pid"; then
        echo "$1 showed no window within 20 s" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep 0.5
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(awk -v us="$start_us" 'BEGIN { printf "%.1f", us / 1000 }') $hwm"
}

# A first run of each warms the disk cache and the font cache.
measure "${LUMASK[@]}" >/dev/null
measure "${BARE[@]}" >/dev/null

lumask_runs=()
bare_runs=()
for _ in $(seq "$RUNS"); do
    lumask_runs+=("$(measure "${LUMASK[@]}")")
    bare_runs+=("$(measure "${BARE[@]}")")
done

column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{ print $c }' | median; }
lumask_ms=$(column 1 "${lumask_runs[@]}")
bare_ms=$(column 1 "${bare_runs[@]}")
lumask_kb=$(column 2 "${lumask_runs[@]}")
bare_kb=$(column 2 "${bare_runs[@]}")

awk -v lt="$lumask_ms" -v bt="$bare_ms" -v lm="$lumask_kb" -v bm="$bare_kb" -v runs="$RUNS" -v limit="$LIMIT" '
BEGIN {
    time_ratio = lt / bt
    memory_ratio = lm / bm
    printf "lumask start-up (median of %d): %.1f ms to the window, bare window %.1f ms, ratio %.2f (at most %.1f)\n",
        runs, lt, bt, time_ratio, limit
    printf "lumask peak memory (median of %d): %d kB, bare window %d kB, ratio %.2f (at most %.1f)\n",
        runs, lm, bm, memory_ratio, limit
    exit (time_ratio > limit || memory_ratio > limit)
}'
