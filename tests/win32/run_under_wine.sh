#!/usr/bin/env bash
# Runs a Windows program under Wine, with its arguments; its exit status is the program's.
#   run_under_wine.sh PROGRAM [ARGUMENTS...]
# WINEPREFIX names the Windows installation to run it in (tests/win32/wine_session.sh makes a
# fresh one for a run); without it, TELVORIA_WINE_PREFIX (the build folder's own), made on
# first use. The user's locale is English (United States), the locale C.UTF-8 maps to, unless
# WINE_LC_ALL names another; arguments are passed on as UTF-8 either way.
set -euo pipefail
program=$1
shift
export WINEPREFIX=${WINEPREFIX:-${TELVORIA_WINE_PREFIX:?"neither WINEPREFIX nor TELVORIA_WINE_PREFIX is set"}}
export WINEDEBUG=${WINEDEBUG:--all}
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
# One first start makes the installation; tests started at the same time wait for it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            "$wine" wineboot --init >/dev/null 2>&1
            # Wine manages the windows itself, as in tests/win32/wine_session.sh.
            "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
            wineserver -w
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec env LC_ALL="${WINE_LC_ALL:-C.UTF-8}" "$wine" "$program" "$@"
