#include "Display.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

bool HasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != 0) {
            return true;
        }
    }
    return false;
}

void ExplainMissingDisplay() {
    std::fprintf(stderr, "telvoria: no display found: DISPLAY and WAYLAND_DISPLAY are not set.\n"
                         "Start it from a desktop session (or set QT_QPA_PLATFORM=offscreen to run "
                         "without a window), or look up from the command line: telvoria --help\n");
}
