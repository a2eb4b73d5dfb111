#!/usr/bin/env bash
# Runs a command in a Windows installation of its own under Wine: a fresh WINEPREFIX, made once
# (wineboot, some ten seconds), on an X display of its own (Xvfb) for the programs that open
# windows. Afterwards Wine's server and Xvfb are ended and the installation is removed.
#   wine_session.sh COMMAND [ARGUMENTS...]
set -uo pipefail
# Xvfb and a folder for the logs, as the display tests have them.
. "$(dirname "$0")/../display/display_support.sh"
export WINEPREFIX=$work/prefix WINEDEBUG=-all
end_wine() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    cleanup
}
trap end_wine EXIT
start_xvfb

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
"$wine" wineboot --init >"$work/wineboot.log" 2>&1
# No window manager runs on this display: Wine, managing the windows itself, need not wait two
# seconds at each window it hides for a manager to withdraw it.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$work/wineboot.log" 2>&1
wineserver -w
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wineboot made no Windows installation: $(cat "$work/wineboot.log")" >&2
    exit 1
fi
"$@"
