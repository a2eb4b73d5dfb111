#!/usr/bin/env python3
"""The Windows build answers every lookup of a corpus as the Linux build does, byte for byte:
standard output, standard error and exit status, at the same fixed instants.

    same_answers.py CORPUS LINUX_PROGRAM [--explained ZONE_DIFFERENCES COUNTRY_ZONES] \
        -- WINDOWS_COMMAND...

CORPUS has one lookup a line, its arguments separated by tabs ("#" starts a comment line). Both
programs are the command line built with the test clock (TELVORIA_TEST_NOW); WINDOWS_COMMAND runs
the Windows one, as tests/win32/run_under_wine.sh PROGRAM.

With --explained, an answer may differ in its clocks alone (the times, offsets and daylight
saving shown) where it names a country whose zone Wine's own zone data is known to keep
otherwise than the tz database (ZONE_DIFFERENCES, as same_zone_clocks.py reads it; the countries'
zones from COUNTRY_ZONES, the program's table). Such answers are listed as explained; any other
difference fails.
"""
import csv
import os
import re
import subprocess
import sys

# Seconds since 1970: a few minutes before the European switch to summer time, and the night
# of the switch back.
INSTANTS = [1774744200, 1792891800]


def run(command, args, now):
    environment = dict(os.environ, TELVORIA_TEST_NOW=str(now))
    done = subprocess.run(command + args, env=environment, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


# What a clock shows, in the plain, tsv and json answers; a clock in daylight time is dropped,
# since one platform may show it where the other does not.
CLOCKS = [
    (re.compile(rb"\d{1,2}:\d{2} [AP]M daylight time"), b""),
    (re.compile(rb"\d{1,2}:\d{2} [AP]M on [A-Z][a-z]{2}, \d{1,2} [A-Z][a-z]+ \d{4}"), b"<clock>"),
    (re.compile(rb"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2}"), b"<instant>"),
    (re.compile(rb'"(standard_offset|utc_offset)": "[+-]\d{2}:\d{2}"'), rb'"\1": "<offset>"'),
    (re.compile(rb'"daylight_saving": (true|false)'), b'"daylight_saving": <flag>'),
]


def without_clocks(output):
    for pattern, replacement in CLOCKS:
        output = pattern.sub(replacement, output)
    # Columns are padded to their widest entry, which a clock may have been.
    return [re.sub(rb"[ \t]+", b" ", line).rstrip() for line in output.splitlines()]


def countries_kept_otherwise(differences, country_zones):
    with open(differences, encoding="utf-8") as lines:
        zones = {line.split("\t", 1)[0] for line in lines
                 if line.strip() and not line.startswith("#")}
    with open(country_zones, encoding="utf-8", newline="") as table:
        return {row[0].encode() for row in csv.reader(table) if len(row) > 2 and row[2] in zones}


def explained(want, got, countries):
    """Whether the answers differ in the clocks of a country Wine keeps otherwise, alone."""
    return (want[0] == got[0] and want[2] == got[2]
            and any(name in want[1] for name in countries)
            and without_clocks(want[1]) == without_clocks(got[1]))


def main():
    args = sys.argv[1:]
    countries = set()
    if len(args) > 2 and args[2] == "--explained":
        countries = countries_kept_otherwise(args[3], args[4])
        del args[2:5]
    if len(args) < 4 or args[2] != "--":
        sys.exit(__doc__)
    corpus, linux, windows = args[0], [args[1]], args[3:]
    if not os.access(linux[0], os.X_OK):
        sys.exit("no Linux build to compare with: %s (./build.sh test builds it)" % linux[0])
    with open(corpus, encoding="utf-8") as lines:
        lookups = [line.rstrip("\n").split("\t") for line in lines
                   if line.strip() and not line.startswith("#")]
    differences = 0
    for now in INSTANTS:
        for args in lookups:
            want = run(linux, args, now)
            got = run(windows, args, now)
            if got != want and explained(want, got, countries):
                print("EXPLAINED at %d: telvoria %s differs in the clocks of a zone Wine keeps "
                      "otherwise" % (now, " ".join(repr(a) for a in args)))
            elif got != want:
                differences += 1
                print("DIFFERS at %d: telvoria %s" % (now, " ".join(repr(a) for a in args)))
                for name, a, b in zip(("status", "output", "errors"), want, got):
                    if a != b:
                        print("  %s on Linux:   %r\n  %s on Windows: %r" % (name, a, name, b))
    print("%d lookups at %d instants, %d answered differently"
          % (len(lookups), len(INSTANTS), differences))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
