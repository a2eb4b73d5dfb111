#!/usr/bin/env bash
# The window program loses its X display: the server dies under it, or its window is killed
# (xdotool windowkill, as a session's end does). It must end within a second, with a non-zero
# status and one line on standard error, however its agents were waiting.
#   lost_display.sh PROGRAM
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display_support.sh
. "$here/display_support.sh"
# Its own runtime folder, so that Qt has nothing to say about a missing one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

for loss in "the server dies" "the window is killed"; do
    start_xvfb
    QT_QPA_PLATFORM=xcb "$program" 2>"$work/program.log" &
    app=$!
    window=$(find_main_window) || fail "no window titled Telvoria appeared"
    if [ "$loss" = "the server dies" ]; then
        kill "$xvfb"
    else
        xdotool windowkill "$window"
    fi
    program_ends_within 10 || fail "$loss: still running 1 s later"
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "$loss: ended with $status"
    [ "$(wc -l <"$work/program.log")" -eq 1 ] || fail "$loss: not one line on standard error"
    echo "$loss: ended with $status: $(cat "$work/program.log")"
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=""
done
