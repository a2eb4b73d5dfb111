#!/usr/bin/env bash
# An answer that cannot be written is an error, as grep has it: one line naming the reason on
# standard error, and exit status 2. A full disk (/dev/full) and a closed standard output.
#   write_errors.sh PROGRAM
set -uo pipefail
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
failed=0
check() { # what expected-status expected-message
    local what=$1 status=$2 message=$3 actual
    actual=$(cat "$errors")
    if [ "$status" -ne 2 ] || [ "$actual" != "$message" ]; then
        echo "FAIL: $what: status $status, standard error: '$actual'" >&2
        failed=1
    else
        echo "$what: status 2, '$actual'"
    fi
}
"$program" --std pune >/dev/full 2>"$errors"
check "to /dev/full" $? "telvoria: write error: No space left on device"
"$program" --std pune >&- 2>"$errors"
check "to a closed standard output" $? "telvoria: write error: Bad file descriptor"
"$program" --help >/dev/full 2>"$errors"
check "--help to /dev/full" $? "telvoria: write error: No space left on device"
exit $failed
