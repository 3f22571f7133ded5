#!/usr/bin/env bash
# Sequential input: reading twelve fields from a file with 500 MB after them
# must cost at most 1.5 times reading them from a file of exactly twelve.
#   bench/seqinput.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=${1:-build}
build_targets "$BUILD" bench_seqinput

"$BUILD/bench/bench_seqinput" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '
    /twelve_fields_median/         { small = $3 }
    /twelve_fields_and_500MB_median/ { big = $3 }
    END {
        if (!small || !big) { print "bench_seqinput: no results"; exit 1 }
        ratio = big / small
        printf "sequential input: twelve fields %.0f ns, with 500 MB after them %.0f ns, ratio %.2f (at most 1.5)\n", small, big, ratio
        exit ratio > 1.5
    }'
