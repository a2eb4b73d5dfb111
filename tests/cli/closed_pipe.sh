#!/usr/bin/env bash
# A reader that stops early (head) ends a long lookup quietly: its lines arrive, and the
# program writes nothing on standard error.
set -uo pipefail
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
lines=$("$program" --std 1 2>"$errors" | head -n 3 | wc -l)
[ "$lines" -eq 3 ] || { echo "FAIL: $lines lines instead of 3" >&2; exit 1; }
[ ! -s "$errors" ] || { echo "FAIL: it wrote on standard error:" >&2; cat "$errors" >&2; exit 1; }
echo "3 lines, nothing on standard error"
