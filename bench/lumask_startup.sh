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
BUILD=$(cd "${1:?usage: bench/lumask_startup.sh BUILD_DIR}" && pwd)
RUNS=${RUNS:-9}
LIMIT=1.3
export DISPLAY=${BENCH_DISPLAY:-:91}

LUMASK=("$BUILD/selftest/lumask")
BARE=("$BUILD/bench/bare_window" 774 621 --frameless) # the test window's client area

need() { # command package
    command -v "$1" >/dev/null && return
    DEBIAN_FRONTEND=noninteractive apt-get install -y "$2" >/dev/null 2>&1 ||
        { apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y "$2" >/dev/null; }
}
need xdotool xdotool
need Xvfb xvfb
[[ -e /usr/include/X11/Xlib.h ]] || need no-such-command libx11-dev
FIRSTWINDOW=$BUILD/firstwindow
cc -O2 -o "$FIRSTWINDOW" "$(dirname "$0")/firstwindow.c" -lX11

XVFB_PID=
cleanup() { [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
fi

# One run: prints "milliseconds-to-window peak-kB".
measure() {
    local start_us pid hwm
    start_us=$("$FIRSTWINDOW" "$@" 2>/dev/null)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "$1 ended before its window showed" >&2
            exit 1
        fi
    done
    sleep 0.5
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(awk -v us="$start_us" 'BEGIN { printf "%.1f", us / 1000 }') $hwm"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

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
