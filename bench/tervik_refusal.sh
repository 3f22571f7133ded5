#!/usr/bin/env bash
# A round whose question file is a sparse 8 GB file without a single comma or
# line end must be refused within 1.5 times the load of a round of twelve
# fields plus the load of a round whose first field is exactly at the field
# limit (the time to read the limit); and its peak memory must stay within a
# round of twelve fields' plus what a field at the limit takes in memory
# (two bytes a character). Each round is loaded in a process of its own, so
# that each peak is its own.
#   bench/tervik_refusal.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
install_missing python3
build_targets "$BUILD" tervik_refusal
PROGRAM=$BUILD/teamquiz/tervik_refusal
LIMIT=$("$PROGRAM" --field-limit)

ROUNDS=$(mktemp -d)
at_exit "rm -rf '$ROUNDS'"

# Round "12": twelve fields a file. Round "limit": a first question of LIMIT
# zero bytes, then eleven more. Round "8g": 8 GB of zero bytes. The zero
# bytes are holes that the file system need not store.
python3 - "$ROUNDS" "$LIMIT" <<'PY'
import os, sys
folder, limit = sys.argv[1], int(sys.argv[2])
def fields(word, count=12):
    return "".join(f"{word} {k}\r\n" for k in range(1, count + 1)).encode("cp1251")
def write(name, data, hole=0):
    with open(os.path.join(folder, name), "wb") as f:
        f.truncate(hole)
        f.seek(hole)
        f.write(data)
write("12.txt", fields("Вопрос"))
write("12o.txt", fields("Ответ"))
write("limit.txt", b"\r\n" + fields("Вопрос", 11), hole=limit)
write("limito.txt", fields("Ответ"))
write("8g.txt", b"", hole=8 * 1024**3)
write("8go.txt", fields("Ответ"))
PY

# Prints "median_us peak_kib outcome" of loading round $1 $2 times.
measure() {
    QT_QPA_PLATFORM=offscreen "$PROGRAM" "$ROUNDS" "$1" "$2" 2>/dev/null |
        awk '{ outcome = $0; sub(/.* outcome /, "", outcome); print $2, $4, outcome }'
}

read -r normal_us normal_kib normal_outcome < <(measure 12 51)
read -r limit_us limit_kib limit_outcome < <(measure limit 9)
read -r refusal_us refusal_kib refusal_outcome < <(measure 8g 9)

echo "round of twelve fields: ${normal_us} us, peak ${normal_kib} KiB ($normal_outcome)"
echo "round with a first field at the limit of $LIMIT characters: ${limit_us} us, peak ${limit_kib} KiB ($limit_outcome)"
echo "8 GB without a delimiter: ${refusal_us} us, peak ${refusal_kib} KiB ($refusal_outcome)"

awk -v nu="$normal_us" -v lu="$limit_us" -v ru="$refusal_us" \
    -v nk="$normal_kib" -v rk="$refusal_kib" -v limit="$LIMIT" \
    -v no="$normal_outcome" -v lo="$limit_outcome" -v ro="$refusal_outcome" 'BEGIN {
    if (no != "loaded" || lo != "loaded") { print "refusal: the rounds that should load did not"; exit 1 }
    if (ro !~ /слишком длинное поле/) { print "refusal: the 8 GB file was not refused for its field"; exit 1 }
    time_goal = 1.5 * nu + lu
    memory_goal = nk + 2 * limit / 1024
    printf "refusal: %.0f us (at most %.0f), peak %d KiB (at most %.0f)\n", ru, time_goal, rk, memory_goal
    exit !(ru <= time_goal && rk <= memory_goal)
}'
