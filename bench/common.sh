# shellcheck shell=bash
# Shared by the bench scripts and setup.sh:  source bench/common.sh
# Installing what is missing, building the measured programs, an X server and
# a sound server of our own, waiting with a bound, naming a missed goal, and
# the median. Sourcing it defines functions and sets an EXIT trap; it runs
# nothing else.

# Installs those of the Debian packages that are not installed yet (needs
# root). The package lists are fetched once, and only when something is
# missing.
install_missing() { # package...
    local missing=() package
    for package; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "installing ${missing[*]}"
    if [[ -z ${QUIZ_APT_LISTS_FETCHED:-} ]]; then
        apt-get update || return 1
        export QUIZ_APT_LISTS_FETCHED=1 # for the scripts that this one starts
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# Builds targets of a configured build folder.
build_targets() { # build-dir target...
    cmake --build "$1" -j "$(nproc)" --target "${@:2}" >/dev/null
}

# Commands run when the script ends, in the order given.
EXIT_COMMANDS=()
at_exit() { EXIT_COMMANDS+=("$1"); }
run_exit_commands() {
    local command
    for command in "${EXIT_COMMANDS[@]}"; do
        eval "$command" || true
    done
}
trap run_exit_commands EXIT

# Runs a command until it succeeds, for at most that many seconds; fails if
# it never does.
wait_for() { # seconds command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Starts an X server of our own on a free display, exports DISPLAY for it
# and stops it when the script ends.
start_xvfb() {
    local number_file
    number_file=$(mktemp)
    at_exit "rm -f '$number_file'"
    # Xvfb writes the display number to descriptor 3 once it takes clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    at_exit "kill $! 2>/dev/null && wait $! 2>/dev/null"
    if ! wait_for 10 grep -qx '[0-9]\+' "$number_file"; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    DISPLAY=:$(cat "$number_file")
    export DISPLAY
}

# Starts a PulseAudio server of our own with a null sink, as a desktop's
# sound server that plays to nowhere, exports PULSE_SERVER and PULSE_COOKIE
# so that the programs started from here use it, and stops it when the
# script ends. Fails, saying why, when it cannot start or takes no client.
start_sound_server() {
    local home output
    home=$(mktemp -d)
    at_exit "stop_sound_server '$home'"
    # The server keeps its socket in the runtime folder, which must be the owner's alone.
    mkdir -m 700 "$home/run"
    # Daemonized, it returns once the server is ready or has failed.
    if ! output=$(HOME=$home XDG_RUNTIME_DIR=$home/run pulseaudio --daemonize --no-cpu-limit -n \
        --exit-idle-time=-1 --load="module-null-sink sink_name=nowhere" \
        --load=module-native-protocol-unix 2>&1); then
        echo "pulseaudio did not start: ${output:-it gave no reason}" >&2
        return 1
    fi
    export PULSE_SERVER=unix:$home/run/pulse/native
    export PULSE_COOKIE=$home/.config/pulse/cookie
    if ! output=$(pactl info 2>&1); then
        echo "the sound server takes no client: $output" >&2
        return 1
    fi
}

# Stops the server of that folder, then removes the folder.
stop_sound_server() { # home
    local pid
    pid=$(cat "$1/run/pulse/pid" 2>/dev/null) || true
    if [[ $pid =~ ^[0-9]+$ ]] && kill "$pid" 2>/dev/null; then
        wait_for 5 has_ended "$pid" || echo "pulseaudio $pid did not stop" >&2
    fi
    rm -rf "$1"
}

# True when the process is gone or a zombie that nobody reaped yet.
has_ended() { # pid
    [[ ! -e /proc/$1 ]] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

# Names a goal that was missed, for bench/run.sh to list at its end.
missed_goal() { # goal
    [[ -z ${BENCH_MISSED:-} ]] || echo "$1" >>"$BENCH_MISSED"
}

# The median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
