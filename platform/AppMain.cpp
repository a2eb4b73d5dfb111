// The program's entry point: a Qt application around the application object.

#include "platform/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>

namespace {

// Qt aborts with a terse message when it cannot reach a display; say what is missing instead.
bool HasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (CWinApp* pApp = AfxGetApp()) {
        if (const std::optional<int> code = pApp->RunFromCommandLine(argc, argv)) {
            return *code;
        }
    }
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "telvoria: no display found: DISPLAY and WAYLAND_DISPLAY are not set.\n"
                     "Start it from a desktop session (or set QT_QPA_PLATFORM=offscreen "
                     "to run without a window).\n");
        return 2;
    }
    QApplication application(argc, argv);
    return AfxWinMain();
}
