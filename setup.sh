#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds, and then:
#   ./setup.sh lumask   starts the self-test
#   ./setup.sh tervik   starts the quiz board on the sample rounds in examples/
#   ./setup.sh test     runs every test: plain, with sanitizers, and the fuzzer
#   ./setup.sh bench    runs the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    cmake make g++ clang libclang-rt-14-dev pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation fonts-urw-base35 fonts-ebgaramond fonts-dejavu-core
)
JOBS=$(nproc)

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    if ((${#missing[@]})); then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    fi
}

build() { # build-dir [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$JOBS"
}

run_fuzzer() {
    CXX=clang++ build build-fuzz -DQUIZ_FUZZ=ON
    mkdir -p build-fuzz/corpus
    echo "fuzzing the round-file reader for 60 s (log: build-fuzz/fuzz.log)"
    if ! build-fuzz/fuzz/fuzz_seqinput -max_total_time=60 -max_len=4096 \
        build-fuzz/corpus fuzz/seeds >build-fuzz/fuzz.log 2>&1; then
        tail -n 60 build-fuzz/fuzz.log
        return 1
    fi
    tail -n 1 build-fuzz/fuzz.log
}

run_tests() {
    run_fuzzer

    build build-sanitize -DQUIZ_SANITIZE=ON -DQUIZ_BENCH=OFF
    (cd build-sanitize && QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --output-on-failure -j "$JOBS")

    build build
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS")
}

install_missing
case "${1:-}" in
lumask)
    build build
    exec build/selftest/lumask
    ;;
tervik)
    build build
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
