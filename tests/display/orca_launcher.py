#!/usr/bin/env python3
"""Starts Orca as /usr/bin/orca does, with its arguments, and two differences the tests need:
it does not look for other Orca processes of this user (the machine may be shared, and the
test's Orca has a display, a session bus and settings of its own), and its debug file is
written line by line, so that what Orca says can be read as it says it."""

import functools
import runpy
import sys

# run_path gives a copy of the script's globals: its functions see those of main.
orca = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"].__globals__
orca["otherOrcas"] = lambda: []
orca["open"] = functools.partial(open, buffering=1)
sys.argv[0] = "orca"
sys.exit(orca["main"]())
