#!/usr/bin/env bash
# Start-up time and peak memory of one of the programs against a bare Qt
# window of the same size that shows one line of text:
#   bench/startup.sh BUILD_DIR lumask|tervik [RUNS]
#
# The program and its floors run in turn on an X server of their own (Xvfb),
# a few warm-up runs first, then RUNS runs each. firstwindow launches each
# one and gives the time from launch until the X server maps its window, and
# its peak memory (VmHWM) half a second after that. Goals on the medians:
# start-up at most 1.1 times the floor's for both programs; peak memory at
# most 1.15 times for lumask and 1.25 times for tervik (Qt Multimedia's
# share). tervik runs with a sound server of our own, as on a desktop, and so
# do its floors. An empty bare window is measured too, for information only.
# Any run that fails fails the script.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:?usage: bench/startup.sh BUILD_DIR lumask|tervik [RUNS]}")
NAME=${2:?usage: bench/startup.sh BUILD_DIR lumask|tervik [RUNS]}
RUNS=${3:-15}
WARM_UP_RUNS=2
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
    echo "usage: bench/startup.sh BUILD_DIR lumask|tervik [RUNS]" >&2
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

# One run: prints "microseconds peak-kB", or fails (firstwindow says why).
measure() { # command...
    local result
    result=$("$BUILD/bench/firstwindow" "$@") && [[ $result =~ ^[0-9]+\ [0-9]+$ ]] && echo "$result"
}

program_runs=()
text_runs=()
empty_runs=()
for ((i = 0; i < WARM_UP_RUNS + RUNS; ++i)); do
    program_run=$(measure "${PROGRAM[@]}") || not_measured "a run of $NAME failed"
    text_run=$(measure "${TEXT_FLOOR[@]}") || not_measured "a run of the bare window with text failed"
    empty_run=$(measure "${EMPTY_FLOOR[@]}") || not_measured "a run of the empty bare window failed"
    if ((i >= WARM_UP_RUNS)); then # the first runs warm the disk and font caches
        program_runs+=("$program_run")
        text_runs+=("$text_run")
        empty_runs+=("$empty_run")
    fi
done

column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{ print $c }' | median; }
program_us=$(column 1 "${program_runs[@]}")
text_us=$(column 1 "${text_runs[@]}")
empty_us=$(column 1 "${empty_runs[@]}")
program_kb=$(column 2 "${program_runs[@]}")
text_kb=$(column 2 "${text_runs[@]}")
empty_kb=$(column 2 "${empty_runs[@]}")

# Prints a goal's figures; fails when the goal is missed.
report() { # what program-figure text-figure empty-figure unit limit
    awk -v what="$1" -v program="$2" -v text="$3" -v empty="$4" -v unit="$5" -v limit="$6" \
        -v name="$NAME" -v runs="$RUNS" 'BEGIN {
        figure = unit == "ms" ? "%.1f ms" : "%d " unit
        ratio = program / text
        printf "%s %s (medians of %d): %s " figure ", bare window with one line of text " figure \
            ", ratio %.2f (at most %s)", name, what, runs, name, program, text, ratio, limit
        printf "; empty bare window " figure ", ratio %.2f, for information only\n", empty, program / empty
        exit !(ratio <= limit)
    }'
}

ms() { awk -v us="$1" 'BEGIN { print us / 1000 }'; }
missed=0
report start-up "$(ms "$program_us")" "$(ms "$text_us")" "$(ms "$empty_us")" ms "$TIME_LIMIT" ||
    { missed_goal "$NAME start-up"; missed=1; }
report "peak memory" "$program_kb" "$text_kb" "$empty_kb" kB "$MEMORY_LIMIT" ||
    { missed_goal "$NAME peak memory"; missed=1; }
exit $missed
