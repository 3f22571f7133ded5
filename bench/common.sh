# shellcheck shell=bash
# Shared by the bench scripts and setup.sh:  source bench/common.sh
# Installing what is missing, building the measured programs, an X server of
# our own, waiting with a bound, and the median. Sourcing it defines
# functions and sets an EXIT trap; it runs nothing else.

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

# The median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
