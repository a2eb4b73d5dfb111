#!/usr/bin/env bash
# A reader that stops early (head) ends a long lookup quietly: its lines arrive, and the
# program writes nothing on standard error. Also where SIGPIPE is ignored, as some callers
# leave it, and the write fails with EPIPE instead.
set -uo pipefail
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for sigpipe in default ignored; do
    if [ "$sigpipe" = ignored ]; then
        trap '' PIPE
    fi
    lines=$("$program" --std 1 2>"$errors" | head -n 3 | wc -l)
    [ "$lines" -eq 3 ] || { echo "FAIL: $lines lines instead of 3" >&2; exit 1; }
    [ ! -s "$errors" ] ||
        { echo "FAIL: SIGPIPE $sigpipe: it wrote on standard error:" >&2; cat "$errors" >&2; exit 1; }
    echo "SIGPIPE $sigpipe: 3 lines, nothing on standard error"
done
