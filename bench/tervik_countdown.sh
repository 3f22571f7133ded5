#!/usr/bin/env bash
# The countdown: "STOP" must follow the click on a cell by 4000 ms, with a
# median error under 10 ms over ten countdowns.
#   bench/tervik_countdown.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/.."
BUILD=${1:-build}
build_targets "$BUILD" tervik_countdown

RESULT=$(QT_QPA_PLATFORM=offscreen "$BUILD/teamquiz/tervik_countdown" 10 2>/dev/null)
echo "$RESULT"
echo "$RESULT" | awk '
    /^median STOP/ { error = $7; found = 1 }
    END {
        if (!found) { print "tervik_countdown: no result"; exit 1 }
        printf "countdown: median error %.2f ms (under 10)\n", error
        exit !(error < 10)
    }'
