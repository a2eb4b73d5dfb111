/*
 * Decides from environment variables whether a display is available, and prints a note on standard
 * error when none is.
 */
#include "Display.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

bool HasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty value counts as unset.
        if (value != nullptr && *value != 0) {
            return true;
        }
    }
    return false;
}

void ExplainMissingDisplay() {
    std::fprintf(stderr, "telvoria: no display to open its window on (DISPLAY and WAYLAND_DISPLAY "
                         "are not set).\nWithout one it answers lookups: telvoria --std TEXT, "
                         "--isd TEXT, --vehicle TEXT, --number TEXT or --browse; see telvoria "
                         "--help\n");
}
