// The window program's entry point: a Qt application around the application object.

#include "platform/Display.h"
#include "platform/WinApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        ExplainMissingDisplay();
        return 2;
    }
    QApplication application(argc, argv);
    return AfxWinMain();
}
