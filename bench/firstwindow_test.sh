#!/usr/bin/env bash
# firstwindow times the first drawn content, not the map: a window that
# paints 200 ms after it is mapped reads at least that much after its map,
# and before the settle time that follows.
#   bench/firstwindow_test.sh FIRSTWINDOW LATE_WINDOW
set -euo pipefail
source "$(dirname "$0")/common.sh"
FIRSTWINDOW=${1:?usage: bench/firstwindow_test.sh FIRSTWINDOW LATE_WINDOW}
LATE_WINDOW=${2:?usage: bench/firstwindow_test.sh FIRSTWINDOW LATE_WINDOW}
DELAY_MS=200
SETTLE_MS=500 # firstwindow's

start_xvfb
XDG_RUNTIME_DIR=$(mktemp -d)
at_exit "rm -rf '$XDG_RUNTIME_DIR'"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb

result=$("$FIRSTWINDOW" "$LATE_WINDOW" "$DELAY_MS")
read -r drawn_us mapped_us peak_kb <<<"$result"
awk -v drawn="$drawn_us" -v mapped="$mapped_us" -v peak="$peak_kb" -v delay="$DELAY_MS" -v settle="$SETTLE_MS" 'BEGIN {
    after_map = (drawn - mapped) / 1000
    printf "a window painted %d ms after its map: drawn content %.1f ms after the map, peak %d kB\n", delay, after_map, peak
    if (after_map < 0.9 * delay) { print "FAILED: drawn content read before the window drew"; exit 1 }
    if (after_map >= delay + settle) { print "FAILED: drawn content read only after the settle time"; exit 1 }
    if (peak <= 0) { print "FAILED: no peak memory"; exit 1 }
}'
