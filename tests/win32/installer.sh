#!/usr/bin/env bash
# The installer under Wine: installs the programs, the Start menu entry and the entry that
# removes them; the installed command line answers a lookup; uninstalling leaves no file behind.
#   installer.sh MSI WITH_WINDOW(0|1)
# WINEPREFIX as for run_under_wine.sh (TELVORIA_WINE_PREFIX when unset).
set -uo pipefail
msi=$1
with_window=$2
export WINEPREFIX=${WINEPREFIX:-${TELVORIA_WINE_PREFIX:?"neither WINEPREFIX nor TELVORIA_WINE_PREFIX is set"}}
here=$(dirname "$0")
run() { "$here/run_under_wine.sh" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
# Make the installation first when it is new.
run cmd /c exit 0 || fail "Wine does not start"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

folder="$WINEPREFIX/drive_c/Program Files/Telvoria"
# The Start menu of all users, where Windows puts it; Wine's installer puts it in the user's.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Telvoria.lnk"
           "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Telvoria.lnk")
listed() { "$wine" uninstaller --list 2>/dev/null | tr -d '\r' | grep -q '|||Telvoria$'; }

[ ! -e "$folder" ] || fail "Telvoria is installed already in $folder"
run msiexec /i "$(winepath -w "$msi" 2>/dev/null)" /qn || fail "msiexec /i ended with $?"
wineserver -w
[ -f "$folder/telvoria.com" ] || fail "no telvoria.com in $folder"
if [ "$with_window" = 1 ]; then
    [ -f "$folder/Telvoria.exe" ] || fail "no Telvoria.exe in $folder"
else
    echo "The window program is not built for Windows yet: the installer holds telvoria.com alone."
fi
[ -f "${shortcuts[0]}" ] || [ -f "${shortcuts[1]}" ] || fail "no Start menu entry: ${shortcuts[*]}"
listed || fail "no entry in the list of installed programs"
echo "Installed: $(cd "$folder" && ls | tr '\n' ' '), the Start menu entry and the uninstall entry"

answer=$(run 'C:\Program Files\Telvoria\telvoria.com' --std pune) || fail "telvoria --std pune ended with $?"
[[ "$answer" == *"Pune  020  Maharashtra"* ]] || fail "telvoria --std pune answered: $answer"
echo "The installed telvoria --std pune: $answer"

run msiexec /x "$(winepath -w "$msi" 2>/dev/null)" /qn || fail "msiexec /x ended with $?"
wineserver -w
left=$(find "$folder" "${shortcuts[@]}" 2>/dev/null)
[ -z "$left" ] || fail "left behind after uninstalling: $left"
! listed || fail "still in the list of installed programs after uninstalling"
echo "Uninstalled: no file left"
