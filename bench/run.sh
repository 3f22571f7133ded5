#!/usr/bin/env bash
# Runs the benchmarks on a configured build folder:  bench/run.sh BUILD_DIR
# Each script installs what it needs, builds its programs and prints what it
# measured; a script fails when it misses its goal or cannot measure. This
# runs every one, then ends with one line that names every missed goal, and
# fails if there is any.
set -uo pipefail
BUILD=$(realpath "${1:?usage: bench/run.sh BUILD_DIR}")
HERE=$(dirname "$0")

# The scripts that measure more than one goal name those they missed here
# (missed_goal in common.sh).
BENCH_MISSED=$(mktemp)
export BENCH_MISSED
trap 'rm -f "$BENCH_MISSED"' EXIT

# Runs one script; when it fails without naming what it missed, its goal is
# named for it.
measure() { # goal script arguments...
    local named_before
    named_before=$(wc -l <"$BENCH_MISSED")
    "${@:2}" && return 0
    (($(wc -l <"$BENCH_MISSED") > named_before)) || echo "$1" >>"$BENCH_MISSED"
}

# Sequential input: twelve fields with 500 MB after them cost at most 1.5
# times twelve fields alone.
measure "sequential input" "$HERE/seqinput.sh" "$BUILD"

# Start-up to the first drawn content and peak memory, against a bare Qt
# window of the same size showing one line of text, run in pairs: on the
# median of the per-pair ratios, start-up at most 1.1 times; peak memory at
# most 1.15 times for lumask, 1.25 times for tervik.
measure "lumask start-up and peak memory" "$HERE/startup.sh" "$BUILD" lumask
measure "tervik start-up and peak memory" "$HERE/startup.sh" "$BUILD" tervik

# tervik: "STOP" 4000 ms after the click, median error under 10 ms.
measure "tervik countdown" "$HERE/tervik_countdown.sh" "$BUILD"

# tervik: a round with 500 MB after its twelfth fields loads within 1.5 times
# the time of a round of exactly twelve.
measure "tervik round load" "$HERE/tervik_roundload.sh" "$BUILD"

# tervik: beeps and bell heard at their steps, within 20 ms.
measure "tervik sound timing" "$HERE/tervik_sound.sh" "$BUILD"

# tervik beside a sound server that answers nothing: the board shows within
# 1 s, "ОТВЕТ" with "STOP" 4 s after the click, and it ends within 1 s of
# its closing with status 0, also when the server froze mid-countdown.
measure "tervik with a frozen sound server" "$HERE/tervik_frozen_server.sh" "$BUILD"

# tervik: an 8 GB round without a delimiter is refused within 1.5 times a
# normal round's load plus the time to read the field limit, in bounded memory.
measure "tervik refusal of an 8 GB field" "$HERE/tervik_refusal.sh" "$BUILD"

if [[ -s $BENCH_MISSED ]]; then
    echo "missed goals: $(paste -sd ';' "$BENCH_MISSED" | sed 's/;/; /g')"
    exit 1
fi
echo "every goal was met"
