#!/usr/bin/env bash
# When the program cannot learn where it is installed, it starts no window program at all:
# never one by a relative path, where the current directory may hold a planted one.
#   no_self_path.sh PROGRAM PRELOAD-LIBRARY
set -uo pipefail
program=$(realpath "$1")
preload=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Planted where a relative path would find them: beside the current directory and under
# ../libexec from it.
mkdir -p "$work/here" "$work/libexec/telvoria"
for planted in "$work/here/telvoria-window" "$work/libexec/telvoria/telvoria-window"; do
    printf '#!/bin/sh\ntouch "%s/planted-ran"\n' "$work" >"$planted"
    chmod +x "$planted"
done
cd "$work/here" || exit 1
DISPLAY=:99 ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD="$preload" \
    "$program" 2>"$work/errors"
status=$?
[ ! -e "$work/planted-ran" ] || { echo "FAIL: it ran a planted telvoria-window" >&2; exit 1; }
[ "$status" -eq 2 ] || { echo "FAIL: status $status instead of 2" >&2; exit 1; }
grep -q "cannot find where it is installed" "$work/errors" ||
    { echo "FAIL: standard error: $(cat "$work/errors")" >&2; exit 1; }
[ "$(wc -l <"$work/errors")" -eq 1 ] ||
    { echo "FAIL: more than one line: $(cat "$work/errors")" >&2; exit 1; }
echo "status 2: $(cat "$work/errors")"
