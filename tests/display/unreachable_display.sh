#!/usr/bin/env bash
# A display that cannot be reached: one line naming it on standard error, exit status 2, and
# no abort (no core dump).
#   unreachable_display.sh PROGRAM
set -uo pipefail
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# A display number no server listens on.
number=9493
while [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
done
failed=0
# The settings, and what the line must name.
while IFS='|' read -r settings named; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $settings "$program" 2>"$errors"
    status=$?
    line=$(cat "$errors")
    if [ "$status" -ne 2 ] || [ "$(wc -l <"$errors")" -ne 1 ] ||
        [[ "$line" != "telvoria: cannot open the display ("*"$named"*")" ]]; then
        echo "FAIL: $settings: status $status, standard error: $line" >&2
        failed=1
    else
        echo "$settings: $line"
    fi
done <<CASES
DISPLAY=:$number|DISPLAY=:$number
XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=no-such-wayland|WAYLAND_DISPLAY=no-such-wayland
QT_QPA_PLATFORM=no-such-platform DISPLAY=:$number|QT_QPA_PLATFORM=no-such-platform
CASES
exit $failed
