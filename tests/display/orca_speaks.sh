#!/usr/bin/env bash
# Telvoria heard through Orca, Debian's screen reader, driven by the keyboard alone: on a display
# of its own (Xvfb), with a private D-Bus session and accessibility bus, speech-dispatcher
# speaking with espeak-ng into ALSA's null device, and what Orca says read from its debug log.
# orca_speaks.py starts them all, types and reads.
#   orca_speaks.sh WINDOW-PROGRAM
#   orca_speaks.sh --check   exits 0 when everything it needs is installed
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-run-session orca speech-dispatcher; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
    { echo "FAIL: speech-dispatcher-espeak-ng is not installed" >&2; exit 1; }
# Orca runs on the system's Python, which its modules are installed for.
/usr/bin/python3 -c 'import orca.orca_platform, pyatspi, speechd' 2>/dev/null ||
    { echo "FAIL: Orca's Python modules are not importable" >&2; exit 1; }
[ "${1:-}" = --check ] && exit 0

# Everything the session starts (the accessibility bus, dconf, speech-dispatcher, Orca) keeps
# its settings and sockets here, so that Orca's settings are the test's and nothing of the
# user's is read or written.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" ORCA_TEST_DIR="$work"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SPEECHD_ADDRESS
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
export QT_QPA_PLATFORM=xcb
dbus-run-session -- /usr/bin/python3 "$here/orca_speaks.py" "$1" "$here"
