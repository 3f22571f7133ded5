#!/usr/bin/env bash
# Loading a round whose files hold 500 MB after the twelfth field must take
# at most 1.5 times as long as loading a round of exactly twelve fields.
#   bench/tervik_roundload.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$(dirname "$0")/.."
BUILD=${1:-build}
install_missing python3
build_targets "$BUILD" tervik_roundload

ROUNDS=$(mktemp -d)
at_exit "rm -rf '$ROUNDS'"

# Round "12": twelve fields a file. Round "500": the same twelve, then 500 MB.
python3 - "$ROUNDS" <<'PY'
import sys, os
folder = sys.argv[1]
def fields(word):
    return "".join(f"{word} {k}\r\n" for k in range(1, 13)).encode("cp1251")
filler = ("Лишний вопрос, который никто не прочтёт\r\n".encode("cp1251")) * 1024
for round_name, tail_bytes in (("12", 0), ("500", 500 * 1024 * 1024)):
    for suffix, word in ((".txt", "Вопрос"), ("o.txt", "Ответ")):
        with open(os.path.join(folder, round_name + suffix), "wb") as f:
            f.write(fields(word))
            written = 0
            while written < tail_bytes:
                chunk = filler[: tail_bytes - written]
                f.write(chunk)
                written += len(chunk)
PY

RESULT=$(QT_QPA_PLATFORM=offscreen "$BUILD/teamquiz/tervik_roundload" "$ROUNDS" 12 500 101 2>/dev/null)
echo "$RESULT"
echo "$RESULT" | awk '
    /ratio/ { for (i = 1; i <= NF; ++i) if ($i == "ratio") ratio = $(i + 1); found = 1 }
    END {
        if (!found) { print "tervik_roundload: no result"; exit 1 }
        printf "round load: 500 MB after the fields costs %.2f times twelve fields alone (at most 1.5)\n", ratio
        exit !(ratio <= 1.5)
    }'
