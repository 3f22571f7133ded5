#!/usr/bin/env bash
# tervik beside a sound server that answers nothing: the board shows within
# a second, "ОТВЕТ" comes with "STOP" four seconds after the click, and
# closing the board ends the program within a second with status 0, also
# when the server froze mid-countdown.
#   bench/tervik_frozen_server.sh [BUILD_DIR] [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
BUILD=$(realpath "${1:-build}")
cd "$(dirname "$0")/.."
RUNS=${2:-5}
install_missing pulseaudio pulseaudio-utils xvfb xdotool
build_targets "$BUILD" tervik_frozen_server
QT_QPA_PLATFORM=offscreen "$BUILD/bench/tervik_frozen_server" "$RUNS"
