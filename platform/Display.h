#pragma once
// Whether this process has a display to show windows on.

// True when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM names one: without any of them Qt would
// end the program with a terse message of its own.
bool HasDisplay();
// Says on standard error that there is no display, and what works without one: the lookups.
void ExplainMissingDisplay();
