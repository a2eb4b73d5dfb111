#!/usr/bin/env python3
"""The Windows build answers every lookup of a corpus as the Linux build does, byte for byte:
standard output, standard error and exit status, at the same fixed instants.

    same_answers.py CORPUS LINUX_PROGRAM -- WINDOWS_COMMAND...

CORPUS has one lookup a line, its arguments separated by tabs ("#" starts a comment line). Both
programs are the command line built with the test clock (TELVORIA_TEST_NOW); WINDOWS_COMMAND runs
the Windows one, as tests/win32/run_under_wine.sh PROGRAM.
"""
import os
import subprocess
import sys

# Seconds since 1970: a few minutes before the European switch to summer time, and the night
# of the switch back.
INSTANTS = [1774744200, 1792891800]


def run(command, args, now):
    environment = dict(os.environ, TELVORIA_TEST_NOW=str(now))
    done = subprocess.run(command + args, env=environment, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def main():
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit(__doc__)
    corpus, linux, windows = sys.argv[1], [sys.argv[2]], sys.argv[4:]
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
            if got != want:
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
