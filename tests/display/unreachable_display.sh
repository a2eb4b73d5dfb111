#!/usr/bin/env bash
# A display that cannot be reached: what the window system said about it, then one line of the
# program's own naming the display, exit status 2, and no abort (no core dump).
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
# The settings, what the program's line must name, and what the window system's lines before
# it must say.
while IFS='|' read -r settings named said; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $settings "$program" 2>"$errors"
    status=$?
    last=$(tail -n 1 "$errors")
    before=$(head -n -1 "$errors")
    if [ "$status" -ne 2 ] || [[ "$last" != "telvoria: cannot open the display ("*"$named"*")" ]] ||
        ! grep -qF -- "$said" <<<"$before" || grep -q "Reinstalling" "$errors"; then
        echo "FAIL: $settings: status $status, standard error:" >&2
        cat "$errors" >&2
        failed=1
    else
        echo "$settings:"
        cat "$errors"
    fi
done <<CASES
DISPLAY=:$number|DISPLAY=:$number|could not connect to display :$number
XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=no-such-wayland|WAYLAND_DISPLAY=no-such-wayland|wayland
QT_QPA_PLATFORM=no-such-platform DISPLAY=:$number|QT_QPA_PLATFORM=no-such-platform|platform plugin "no-such-platform"
CASES
exit $failed
