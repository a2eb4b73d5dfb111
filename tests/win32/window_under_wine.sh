#!/usr/bin/env bash
# The Windows build's window on a display under Wine, used as a user uses it: Telvoria.exe
# starts, "pune" typed into the STD page brings Pune's row, Ctrl+Tab shows the next page, and
# closing the window ends the program with status 0. What the window shows is read from outside
# by window_probe.exe, as a screen reader's list proxy reads it.
#   window_under_wine.sh TELVORIA_EXE WINDOW_PROBE_EXE [SCREENSHOT.png]
# Runs inside wine_session.sh (a Windows installation and a display of its own).
set -uo pipefail
telvoria=$1
probe=$2
screenshot=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# A folder for the logs ($work) and the program's process ($app), ended and removed on exit.
. "$here/../display/display_support.sh"
wine=$here/run_under_wine.sh
[ -n "${DISPLAY:-}" ] || fail "no display (run inside wine_session.sh)"
probe() {
    "$wine" "$probe" Telvoria >"$work/probe.txt" 2>/dev/null
}
# Waits up to 60 s for the probe's answer to hold the pattern; shows the last answer if not.
wait_for() {
    for _ in $(seq 300); do
        probe && grep -q -- "$1" "$work/probe.txt" && return 0
        sleep 0.2
    done
    echo "--- the window as read last:" >&2
    cat "$work/probe.txt" >&2
    return 1
}

"$wine" "$telvoria" >"$work/program.log" 2>&1 &
app=$!
wait_for '^page 0' || fail "the window did not show its first page"
window=""
for _ in $(seq 100); do
    for candidate in $(xdotool search --onlyvisible --name '^Telvoria$' 2>/dev/null); do
        [ "$(xdotool getwindowname "$candidate" 2>/dev/null)" = Telvoria ] && window=$candidate
    done
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no visible X window titled Telvoria"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

# The search box has the focus when the page opens.
xdotool type --delay 80 pune
wait_for '^Pune\|^PUNE' || fail "typing pune brought no row of Pune"
if [ -n "$screenshot" ]; then
    xwd -root -silent >"$work/screen.xwd"
    python3 "$(dirname "$0")/../../tools/xwd_to_png.py" "$work/screen.xwd" "$screenshot"
fi

xdotool key ctrl+Tab
wait_for '^page 1' || fail "Ctrl+Tab did not show the second page"

xdotool key alt+F4
for _ in $(seq 300); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$app" 2>/dev/null && fail "the program still runs after its window was closed"
wait "$app"
status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS: typed, found, switched pages and closed under Wine"
