#!/usr/bin/env bash
# Pictures of the Windows build's window under Wine, each page with a search typed as a user
# types it, then the code browser and About, cut to the window: ./build.sh windows-screenshots
#   windows_screenshots.sh TELVORIA_EXE OUTPUT_FOLDER
# Runs inside tests/win32/wine_session.sh (a Windows installation and a display of its own).
set -euo pipefail
telvoria=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
# A folder for the logs ($work) and the program's process ($app), ended and removed on exit.
. "$here/../tests/display/display_support.sh"
wine=$here/../tests/win32/run_under_wine.sh
mkdir -p "$out"

# The visible top-level window of exactly this title, waited for.
window_named() {
    for _ in $(seq 200); do
        for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            if [ "$(xdotool getwindowname "$w")" = "$1" ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    echo "no window titled $1" >&2
    return 1
}
# The screen cut to a window, once what it shows has settled.
shoot() {
    sleep 1.5
    # The window's own picture: a dump of the screen shows Wine's dialogs black.
    xwd -id "$1" -silent >"$work/window.xwd"
    python3 "$here/xwd_to_png.py" "$work/window.xwd" "$out/$2"
    echo "$out/$2"
}
search() {
    xdotool key ctrl+a BackSpace
    xdotool type --delay 60 "$1"
}

"$wine" "$telvoria" >"$work/program.log" 2>&1 &
app=$!
main=$(window_named Telvoria)
xdotool windowfocus "$main"
search bengaluru
shoot "$main" std-codes.png
xdotool key ctrl+Tab
search new
shoot "$main" isd-codes.png
xdotool key ctrl+Tab
search TG
shoot "$main" vehicle-codes.png
xdotool key ctrl+Tab
search "+61 2 9374 4000"
shoot "$main" phone-numbers.png
xdotool key ctrl+Tab
# The code browser, from its button on the STD page.
xdotool key alt+b
browser=$(window_named "Code Browser")
shoot "$browser" code-browser.png
xdotool key Escape
sleep 1
# About, from the link at the window's foot.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove "$((X + 30))" "$((Y + HEIGHT - 18))" click 1
about=$(window_named "About: Telvoria")
shoot "$about" about.png
xdotool key Escape
sleep 1
xdotool key alt+F4
wait "$app" || true
app=""
