#!/usr/bin/env bash
# Runs the benchmarks of a build folder:  bench/run.sh BUILD_DIR
# Each step prints what it measured; the script runs every step and fails at
# the end if any goal was missed.
set -uo pipefail
BUILD=$(realpath "${1:?usage: bench/run.sh BUILD_DIR}")
HERE=$(dirname "$0")
missed=0

# Sequential input: reading twelve fields from a file with 500 MB after them
# must cost at most 1.5 times reading them from a file of exactly twelve.
"$BUILD/bench/bench_seqinput" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '
    /twelve_fields_median/         { small = $3 }
    /twelve_fields_and_500MB_median/ { big = $3 }
    END {
        if (!small || !big) { print "bench_seqinput: no results"; exit 1 }
        ratio = big / small
        printf "sequential input: twelve fields %.0f ns, with 500 MB after them %.0f ns, ratio %.2f (at most 1.5)\n", small, big, ratio
        exit ratio > 1.5
    }' || missed=1

# lumask: start-up to the first shown window and peak memory, each at most
# 1.3 times those of a bare Qt window of the same size.
"$HERE/lumask_startup.sh" "$BUILD" || missed=1

# tervik: "STOP" 4000 ms after the click, median error under 10 ms.
"$HERE/tervik_countdown.sh" "$BUILD" || missed=1

# tervik: a round with 500 MB after its twelfth fields loads within 1.5 times
# the time of a round of exactly twelve.
"$HERE/tervik_roundload.sh" "$BUILD" || missed=1
"$HERE/tervik_sound.sh" "$BUILD" || missed=1 # beeps and bell heard at their steps, within 20 ms

# tervik: start-up to the first shown board within 1.3 times a bare window.
"$HERE/tervik_startup.sh" "$BUILD" || missed=1

exit $missed
