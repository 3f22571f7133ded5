#!/usr/bin/env bash
# The countdown as a listener hears it: the onset of each beep and of the
# bell at "STOP", from the step that makes it, in a recording of the default
# audio output (a private PulseAudio server with a null sink, its monitor
# recorded with parec). Goal: median onset error at most 20 ms for the beeps
# and for the bell.
#   bench/tervik_sound.sh [BUILD_DIR] [COUNTDOWNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=$(realpath "${1:-build}")
cd "$(dirname "$0")/.."
COUNTDOWNS=${2:-4}
install_missing pulseaudio pulseaudio-utils
build_targets "$BUILD" tervik_sound
QT_QPA_PLATFORM=offscreen "$BUILD/bench/tervik_sound" "$COUNTDOWNS"
