#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds, and then:
#   ./setup.sh lumask   starts the self-test (builds lumask alone)
#   ./setup.sh tervik   starts the quiz board on the sample rounds in examples/
#                       (builds tervik alone)
#   ./setup.sh test     runs every test: plain, then with sanitizers, then the fuzzer
#   ./setup.sh bench    runs the benchmarks
set -euo pipefail
cd "$(dirname "$0")"
source bench/common.sh # install_missing

PACKAGES=(
    cmake make g++ clang libclang-rt-14-dev pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-wayland libgl-dev libx11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation fonts-urw-base35 fonts-ebgaramond fonts-dejavu-core
    pulseaudio pulseaudio-utils xvfb xdotool
)
JOBS=$(nproc)

build() { # build-dir [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
        cmake --build "$dir" -j "$JOBS"
}

# Builds the one program to start, and what it needs, in build/: the tests
# and the benchmarks wait for `test` and `bench`.
build_program() { # target
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build build -j "$JOBS" --target "$1"
}

# Each stage of the tests, in order: plain first, so that their results
# come soonest, then with sanitizers, then the fuzzer. Warnings are errors.
test_plain() {
    build build -DQUIZ_WERROR=ON &&
        (cd build && ctest --output-on-failure -j "$JOBS")
}

# The GoogleTest cases run here in an order of their own each time, so that
# a test that passes only after another is caught.
test_sanitized() {
    local suppressions=$PWD/tests/lsan-suppressions.txt
    build build-sanitize -DQUIZ_WERROR=ON -DQUIZ_SANITIZE=ON -DQUIZ_BENCH=OFF &&
        (cd build-sanitize && ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
            LSAN_OPTIONS=suppressions=$suppressions GTEST_SHUFFLE=1 ctest --output-on-failure -j "$JOBS")
}

test_fuzzed() {
    CXX=clang++ build build-fuzz -DQUIZ_WERROR=ON -DQUIZ_FUZZ=ON || return 1
    mkdir -p build-fuzz/corpus
    echo "fuzzing the round-file reader for 60 s (log: build-fuzz/fuzz.log)"
    if ! build-fuzz/fuzz/fuzz_seqinput -max_total_time=60 -max_len=4096 \
        build-fuzz/corpus fuzz/seeds >build-fuzz/fuzz.log 2>&1; then
        tail -n 60 build-fuzz/fuzz.log
        return 1
    fi
    tail -n 1 build-fuzz/fuzz.log
}

# Runs every stage, even after one fails, and fails if any did.
run_tests() {
    local passed=0 failed=0 stage
    for stage in plain sanitized fuzzed; do
        echo "=== tests: $stage"
        if "test_$stage"; then
            echo "=== tests: $stage passed"
            passed=$((passed + 1))
        else
            echo "=== tests: $stage FAILED"
            failed=$((failed + 1))
        fi
    done
    echo "stages: $passed passed, $failed failed"
    ((failed == 0))
}

install_missing "${PACKAGES[@]}"
case "${1:-}" in
lumask)
    build_program lumask
    exec build/selftest/lumask
    ;;
tervik)
    build_program tervik
    cd examples && exec ../build/teamquiz/tervik
    ;;
test)
    run_tests
    ;;
bench)
    build build
    bench/run.sh build
    ;;
*)
    echo "usage: $0 lumask | tervik | test | bench" >&2
    exit 2
    ;;
esac
