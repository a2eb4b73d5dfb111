#!/usr/bin/env bash
# Telvoria as a screen reader meets it: the window program on a real X display (Xvfb) with a
# private D-Bus session and the accessibility bus, a search typed with real key events, then
# the status text, the search box's name, the rows, the About link and the About dialog read
# from the AT-SPI tree. screen_reader_view.py starts the display and the program and reads.
#   screen_reader.sh WINDOW-PROGRAM
#   screen_reader.sh --check   exits 0 when everything it needs is installed
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
# The system's Python, which python3-pyatspi is installed for, before any other on PATH.
python=""
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "FAIL: python3-pyatspi is not installed" >&2; exit 1; }
[ "${1:-}" = --check ] && exit 0

# A session bus of its own: the accessibility bus (at-spi2-core) starts on it when Qt or the
# reader first asks for it, and ends with it. Qt's bridge is on whether or not a screen reader
# is said to run.
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec dbus-run-session -- "$python" "$here/screen_reader_view.py" "$1" "$here/close_window.py"
