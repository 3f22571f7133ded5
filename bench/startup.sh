#!/usr/bin/env bash
# Start-up time and peak memory of one of the programs against a bare Qt
# window of the same size that shows one line of text:
#   bench/startup.sh BUILD_DIR lumask|tervik [PAIRS]
#
# firstwindow launches each one and gives the time from launch to the first
# drawn content of its window, the time until the X server mapped it, and
# its peak memory (VmHWM) once the window has settled. The program and the
# bare window with text run in pairs on one X server of their own (Xvfb),
# one right after the other, the program first in every other pair; a few
# warm-up pairs first, then PAIRS pairs. Goals on the median of the per-pair
# ratios (program / bare window): start-up to the first drawn content at
# most 1.1 for both programs; peak memory at most 1.15 for lumask and 1.25
# for tervik (Qt Multimedia's share). Printed for information only: the
# start-up ratio to the map, and the ratio to an empty bare window, which
# runs after every fourth pair. tervik runs with a sound server of our own, as on a
# desktop, and so do its floors. Any run that fails fails the script.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ROOT=$(cd "$(dirname "$0")/.." && pwd)
USAGE="usage: bench/startup.sh BUILD_DIR lumask|tervik [PAIRS]"
BUILD=$(realpath "${1:?$USAGE}")
NAME=${2:?$USAGE}
PAIRS=${3:-41}
WARM_UP_PAIRS=2
EMPTY_EVERY=4
TIME_LIMIT=1.1

case $NAME in
lumask)
    PROGRAM=("$BUILD/selftest/lumask")
    WINDOW=(774 621 --frameless) # its first window's client area
    MEMORY_LIMIT=1.15
    ;;
tervik)
    PROGRAM=("$BUILD/teamquiz/tervik")
    WINDOW=(819 734)
    MEMORY_LIMIT=1.25
    ;;
*)
    echo "$USAGE" >&2
    exit 2
    ;;
esac
TEXT_FLOOR=("$BUILD/bench/bare_window" "${WINDOW[@]}" --text)
EMPTY_FLOOR=("$BUILD/bench/bare_window" "${WINDOW[@]}")

# Names both goals as missed when they could not be measured.
not_measured() { # reason
    echo "$NAME start-up and peak memory: not measured, $1" >&2
    missed_goal "$NAME start-up (not measured)"
    missed_goal "$NAME peak memory (not measured)"
    exit 1
}

TOOLS=(xvfb)
[[ $NAME != tervik ]] || TOOLS+=(pulseaudio pulseaudio-utils)
install_missing "${TOOLS[@]}" || not_measured "the tools could not be installed"
build_targets "$BUILD" "$NAME" bare_window firstwindow || not_measured "the build failed"
start_xvfb || not_measured "Xvfb did not start"
# A runtime folder of their own, as a desktop session gives its programs.
XDG_RUNTIME_DIR=$(mktemp -d)
at_exit "rm -rf '$XDG_RUNTIME_DIR'"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
if [[ $NAME == tervik ]]; then
    start_sound_server || not_measured "no sound server"
    echo "tervik runs with a sound server of its own ($PULSE_SERVER)"
fi
# tervik reads its rounds from the working folder.
cd "$ROOT/examples"

# One run: prints "drawn-us mapped-us peak-kB", or fails (firstwindow says why).
measure() { # command...
    local result
    result=$("$BUILD/bench/firstwindow" "$@") && [[ $result =~ ^[0-9]+\ [0-9]+\ [0-9]+$ ]] && echo "$result"
}

# PAIR_RUNS holds a line a pair, the program's run then the text floor's;
# EMPTY_RUNS a line for each run of the empty floor, after the program's run
# of the pair before it.
PAIR_RUNS=$(mktemp)
EMPTY_RUNS=$(mktemp)
at_exit "rm -f '$PAIR_RUNS' '$EMPTY_RUNS'"
for ((pair = 0; pair < WARM_UP_PAIRS + PAIRS; ++pair)); do
    if ((pair % 2 == 0)); then
        program_run=$(measure "${PROGRAM[@]}") || not_measured "a run of $NAME failed"
        text_run=$(measure "${TEXT_FLOOR[@]}") || not_measured "a run of the bare window with text failed"
    else
        text_run=$(measure "${TEXT_FLOOR[@]}") || not_measured "a run of the bare window with text failed"
        program_run=$(measure "${PROGRAM[@]}") || not_measured "a run of $NAME failed"
    fi
    ((pair >= WARM_UP_PAIRS)) || continue # the first pairs warm the disk and font caches
    echo "$program_run $text_run" >>"$PAIR_RUNS"
    if (((pair - WARM_UP_PAIRS) % EMPTY_EVERY == 0)); then
        empty_run=$(measure "${EMPTY_FLOOR[@]}") || not_measured "a run of the empty bare window failed"
        echo "$program_run $empty_run" >>"$EMPTY_RUNS"
    fi
done

# Columns of both files: the first run's, then the second's.
DRAWN=1 MAPPED=2 PEAK_KB=3
SECOND_DRAWN=4 SECOND_MAPPED=5 SECOND_PEAK_KB=6

# The median of a column, or of one column divided by another, over the lines of a file.
median_of() { awk -v c="$1" '{ print $c }' "$2" | median; }
ratios() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$3"; }
median_ratio() { ratios "$@" | median; }

# The lower and upper quartile of the numbers on standard input, as "low-high".
middle_half() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%.2f-%.2f", v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)] }'
}

# Prints a goal's lines; fails when the goal is missed.
report() { # what ratio limit details
    awk -v what="$1" -v ratio="$2" -v limit="$3" -v details="$4" -v name="$NAME" -v pairs="$PAIRS" 'BEGIN {
        printf "%s %s: %.2f times the bare window with text (at most %s)\n", name, what, ratio, limit
        printf "  median of %d pairs%s\n", pairs, details
        exit !(ratio <= limit)
    }'
}

ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }
missed=0
report "start-up to first drawn content" "$(median_ratio $DRAWN $SECOND_DRAWN "$PAIR_RUNS")" "$TIME_LIMIT" \
    ", middle half $(ratios $DRAWN $SECOND_DRAWN "$PAIR_RUNS" | middle_half); medians: $NAME $(ms "$(median_of $DRAWN "$PAIR_RUNS")"), bare window $(ms "$(median_of $SECOND_DRAWN "$PAIR_RUNS")")" ||
    { missed_goal "$NAME start-up"; missed=1; }
report "peak memory" "$(median_ratio $PEAK_KB $SECOND_PEAK_KB "$PAIR_RUNS")" "$MEMORY_LIMIT" \
    "; medians: $NAME $(median_of $PEAK_KB "$PAIR_RUNS") kB, bare window $(median_of $SECOND_PEAK_KB "$PAIR_RUNS") kB" ||
    { missed_goal "$NAME peak memory"; missed=1; }
awk -v name="$NAME" -v mapped="$(median_ratio $MAPPED $SECOND_MAPPED "$PAIR_RUNS")" \
    -v empty="$(median_ratio $DRAWN $SECOND_DRAWN "$EMPTY_RUNS")" 'BEGIN {
    printf "%s, for information: start-up to the map %.2f times the bare window with text,\n", name, mapped
    printf "  to first drawn content %.2f times the empty bare window\n", empty
}'
exit $missed
