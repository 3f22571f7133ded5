#!/usr/bin/env bash
# Runs the benchmarks on a configured build folder:  bench/run.sh BUILD_DIR
# Each script installs what it needs, builds its programs and prints what it
# measured; this runs every one and fails at the end if any goal was missed.
set -uo pipefail
BUILD=$(realpath "${1:?usage: bench/run.sh BUILD_DIR}")
HERE=$(dirname "$0")
missed=0

# Sequential input: twelve fields with 500 MB after them cost at most 1.5
# times twelve fields alone.
"$HERE/seqinput.sh" "$BUILD" || missed=1

# lumask: start-up to the first shown window and peak memory, each at most
# 1.3 times those of a bare Qt window of the same size.
"$HERE/lumask_startup.sh" "$BUILD" || missed=1

# tervik: "STOP" 4000 ms after the click, median error under 10 ms.
"$HERE/tervik_countdown.sh" "$BUILD" || missed=1

# tervik: a round with 500 MB after its twelfth fields loads within 1.5 times
# the time of a round of exactly twelve.
"$HERE/tervik_roundload.sh" "$BUILD" || missed=1
"$HERE/tervik_sound.sh" "$BUILD" || missed=1 # beeps and bell heard at their steps, within 20 ms

# tervik: an 8 GB round without a delimiter is refused within 1.5 times a
# normal round's load plus the time to read the field limit, in bounded memory.
"$HERE/tervik_refusal.sh" "$BUILD" || missed=1

# tervik: start-up to the first shown board within 1.3 times a bare window.
"$HERE/tervik_startup.sh" "$BUILD" || missed=1

exit $missed
