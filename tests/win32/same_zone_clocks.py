#!/usr/bin/env python3
"""Every country's zone keeps the same clocks on Windows as on Linux, day by day over three
years, but for the zones listed as known differences of Wine's zone data (with their reasons).

    same_zone_clocks.py KNOWN_DIFFERENCES LINUX_ZONE_CLOCKS -- WINDOWS_COMMAND...

Both programs are tests/cli/ZoneClocks.cpp; WINDOWS_COMMAND runs the Windows one under Wine.
Each zone that differs is listed with both platforms' changes of its offset.
"""
import collections
import subprocess
import sys

YEARS = ["2024", "2026"]


def changes(command):
    done = subprocess.run(command + YEARS, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        sys.exit("%s failed: %s" % (" ".join(command), done.stderr))
    zones = collections.defaultdict(list)
    for line in done.stdout.splitlines():
        zone, change = line.split(" ", 1)
        zones[zone].append(change)
    return zones


def main():
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as lines:
        known = dict(line.rstrip("\n").split("\t", 1) for line in lines
                     if line.strip() and not line.startswith("#"))
    linux = changes([sys.argv[2]])
    windows = changes(sys.argv[4:])
    differing = sorted(z for z in set(linux) | set(windows) if linux[z] != windows[z])
    unexplained = [z for z in differing if z not in known]
    for zone in differing:
        print("%s: %s" % (zone, known.get(zone, "NOT EXPLAINED")))
        print("  Linux:   %s" % "; ".join(linux[zone]))
        print("  Windows: %s" % "; ".join(windows[zone]))
    for zone in sorted(set(known) - set(differing)):
        print("%s: listed as different, now the same" % zone)
    print("%d zones, %d differ, %d of them unexplained"
          % (len(linux), len(differing), len(unexplained)))
    return 1 if unexplained or len(linux) == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
