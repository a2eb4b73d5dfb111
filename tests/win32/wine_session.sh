#!/usr/bin/env bash
# Runs a command in a Windows installation of its own under Wine: a fresh WINEPREFIX, made once
# (wineboot, some ten seconds), on an X display of its own (Xvfb) for the programs that open
# windows. Afterwards Wine's server and Xvfb are ended and the installation is removed.
#   wine_session.sh COMMAND [ARGUMENTS...]
set -uo pipefail
work=$(mktemp -d)
xvfb=""
export WINEPREFIX=$work/prefix WINEDEBUG=-all
cleanup() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
unset WAYLAND_DISPLAY

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
"$wine" wineboot --init >"$work/wineboot.log" 2>&1
wineserver -w
# Kept running between the programs, so that each starts at once.
wineserver -p
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wineboot made no Windows installation: $(cat "$work/wineboot.log")" >&2
    exit 1
fi
"$@"
