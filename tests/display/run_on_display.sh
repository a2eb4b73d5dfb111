#!/usr/bin/env bash
# Telvoria on a real X display (Xvfb, Qt's xcb platform), used as a person uses it: type a
# search, press Enter, close the window. Passes when the window titled "Telvoria" appeared and
# the program ended with 0 within 2 seconds of the close.
#   run_on_display.sh PROGRAM
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display_support.sh
. "$here/display_support.sh"
start_xvfb

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
app=$!
window=$(find_main_window) || fail "no window titled Telvoria appeared"
echo "window Telvoria appeared ($window)"

xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 60 delhi
xdotool key Return
sleep 1
kill -0 "$app" 2>/dev/null || fail "the program ended before it was closed"

python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
program_ends_within 20 || fail "still running 2 s after its window was closed"
[ "$status" -eq 0 ] || fail "ended with $status"
echo "closed; ended with 0"
