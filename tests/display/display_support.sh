# Shared by the tests that run the program on a real X display: a folder for the logs
# ($work), the program's and Xvfb's process ids ($app, $xvfb), ended and removed on exit.

work=$(mktemp -d)
app=""
xvfb=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    echo "--- program output:" >&2
    cat "$work/program.log" >&2 2>/dev/null
    exit 1
}

# Starts Xvfb on a display it picks itself (so that tests running at the same time never
# collide) and exports DISPLAY; $xvfb is its process id. The screen is 1280x900 unless given.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x900}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
    unset WAYLAND_DISPLAY
}

# The program's main window, once it shows: a visible window of class "telvoria" (or
# "telvoria-window", started without the launcher) titled exactly "Telvoria". xdotool matches
# names without regard to case, so the never-mapped client-leader window "telvoria" would
# match a name alone; --all asks for the class as well.
find_main_window() {
    local window
    for _ in $(seq 300); do
        for window in $(xdotool search --all --onlyvisible --name --class '^telvoria(-window)?$' 2>/dev/null); do
            # Read whole, not piped into grep -q: under pipefail its early exit fails the test.
            if [ "$(xdotool getwindowname "$window" 2>/dev/null)" = Telvoria ] &&
                [[ "$(xwininfo -id "$window" 2>/dev/null)" == *"Map State: IsViewable"* ]]; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Waits up to the given tenths of a second for the program to end; then $status is its exit
# status. False when it still runs.
program_ends_within() {
    for _ in $(seq "$1"); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && return 1
    wait "$app"
    status=$?
    app=""
}
