#!/usr/bin/env bash
# The main window under a window manager (openbox: a title bar and borders it adds only once the
# window is mapped) on a small or scaled screen: once its frame has settled, the whole frame lies
# on the screen's work area and the least size the window asks for fits there too. With a size
# given, the window keeps that client size (a window that fits is left alone).
#   frame_fits_screen.sh PROGRAM WIDTHxHEIGHT SCALE [CLIENT_WIDTHxCLIENT_HEIGHT]
# FRAME_FIT_SCREENSHOT=FILE.xwd keeps a picture of the screen as the checks saw it.
set -uo pipefail
program=$1
screen=$2
scale=$3
client_size=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display_support.sh
. "$here/display_support.sh"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
wm=""
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; cleanup' EXIT
# The window manager runs once it names itself on the root window. Should it not reach the new
# server (another test's server going away as this one starts), both start again.
wm_runs() {
    for _ in $(seq 100); do
        kill -0 "$wm" 2>/dev/null || return 1
        [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]] && return 0
        sleep 0.1
    done
    return 1
}
for attempt in 1 2 3; do
    start_xvfb "$screen"
    XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    wm_runs && break
    kill "$wm" "$xvfb" 2>/dev/null
    wait "$wm" "$xvfb" 2>/dev/null
    [ "$attempt" -eq 3 ] && fail "openbox did not start: $(cat "$work/openbox.log" "$work/xvfb.log")"
done

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" >"$work/program.log" 2>&1 &
app=$!
window=$(find_main_window) || fail "no window titled Telvoria appeared"

# The work area the window manager gives (the first desktop's): left, top, width, height.
read -r work_x work_y work_w work_h _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g')
[ -n "${work_h:-}" ] || fail "no _NET_WORKAREA on the root window"

# The client area's place and size on the screen, the frame's extents, the least size hinted:
# sets x y w h left right top bottom min_w min_h; false while the frame is not known yet.
read_window() {
    local info extents hints
    info=$(xwininfo -id "$window" 2>/dev/null) || return 1
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null)
    [[ "$extents" == *=* ]] || return 1
    read -r left right top bottom <<<"$(sed 's/.*= //; s/,/ /g' <<<"$extents")"
    hints=$(xprop -id "$window" WM_NORMAL_HINTS 2>/dev/null)
    read -r min_w min_h <<<"$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")"
    min_w=${min_w:-0}
    min_h=${min_h:-0}
}
describe() {
    echo "client ${w}x${h}+${x}+${y}, frame extents $left $right $top $bottom," \
        "least ${min_w}x${min_h}, work area ${work_w}x${work_h}+${work_x}+${work_y}"
}
frame_inside() {
    ((x - left >= work_x && y - top >= work_y && x + w + right <= work_x + work_w &&
        y + h + bottom <= work_y + work_h))
}

# The frame settles when the window manager has put it around the window and the program has
# answered: wait for it to lie inside, then for two readings in a row to agree.
settled=""
last=""
for _ in $(seq 200); do
    if read_window; then
        now=$(describe)
        if frame_inside && [ "$now" = "$last" ]; then
            settled=yes
            break
        fi
        last=$now
    fi
    sleep 0.1
done
[ -n "${FRAME_FIT_SCREENSHOT:-}" ] && xwd -root -silent >"$FRAME_FIT_SCREENSHOT"
read_window || fail "the window manager never gave the window a frame"
[ -n "$settled" ] || fail "the frame does not lie on the screen: $(describe)"
echo "frame on the screen: $(describe)"
((min_w + left + right <= work_w && min_h + top + bottom <= work_h)) ||
    fail "the least size does not fit the screen: $(describe)"
if [ -n "$client_size" ]; then
    [ "${w}x${h}" = "$client_size" ] || fail "the window is not $client_size: $(describe)"
fi

python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
program_ends_within 50 || fail "still running 5 s after its window was closed"
[ "$status" -eq 0 ] || fail "ended with $status"
