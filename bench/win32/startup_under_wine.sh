#!/usr/bin/env bash
# Start-up to the main window shown under Wine: Telvoria's window program against a bare window
# of the same controls, in turn, each run's time taken inside the process from its creation to
# its window shown. Prints each one's median and the ratio of the medians.
#   startup_under_wine.sh TELVORIA_SHOWN_EXE BARE_WINDOW_EXE [RUNS]
# Runs inside tests/win32/wine_session.sh (a Windows installation and a display of its own).
set -euo pipefail
telvoria=$1
bare=$2
runs=${3:-21}
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEDEBUG=-all
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# One start of each first, not counted: Wine's own files come into the cache.
"$wine" "$telvoria" >/dev/null
"$wine" "$bare" >/dev/null
: >/tmp/startup_telvoria.$$
: >/tmp/startup_bare.$$
for _ in $(seq "$runs"); do
    "$wine" "$telvoria" | awk '/^shown_ms/ {print $2}' >>/tmp/startup_telvoria.$$
    "$wine" "$bare" | awk '/^shown_ms/ {print $2}' >>/tmp/startup_bare.$$
done
t=$(median </tmp/startup_telvoria.$$)
b=$(median </tmp/startup_bare.$$)
rm -f /tmp/startup_telvoria.$$ /tmp/startup_bare.$$
echo "runs: $runs of each, in turn"
echo "Telvoria.exe to its window shown: median $t ms"
echo "bare window to its window shown:  median $b ms"
awk -v t="$t" -v b="$b" 'BEGIN {printf "ratio: %.2f\n", t / b}'
