// The window program's entry point: a Qt application around the application object.

#include "platform/Display.h"
#include "platform/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <vector>

namespace {

// Qt's messages while the window system starts, held back: when it cannot start (no server
// behind DISPLAY, a platform that does not exist) Qt would end with a page of advice
// ("reinstalling the application may fix this problem") and abort. Instead the program shows
// what the window system said, which tells why, then says in one line which display it could
// not open, and ends with 2. Once the window system is up, what was held is printed as Qt
// would have.
class StartingDisplay {
public:
    StartingDisplay() { s_previous = qInstallMessageHandler(&Hold); }
    ~StartingDisplay() {
        qInstallMessageHandler(s_previous);
        for (const QByteArray& message : s_held) {
            std::fprintf(stderr, "%s\n", message.constData());
        }
        s_held.clear();
    }
    StartingDisplay(const StartingDisplay&) = delete;
    StartingDisplay& operator=(const StartingDisplay&) = delete;

private:
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtFatalMsg) {
            s_held.push_back(qFormatLogMessage(type, context, text).toLocal8Bit());
            return;
        }
        for (const QByteArray& message : s_held) {
            std::fprintf(stderr, "%s\n", message.constData());
        }
        QStringList settings;
        for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
            const QByteArray value = qgetenv(name);
            if (!value.isEmpty()) {
                settings << QString::fromLatin1(name) + "=" + QString::fromLocal8Bit(value);
            }
        }
        std::fprintf(stderr, "telvoria: cannot open the display (%s)\n",
                     settings.join(", ").toLocal8Bit().constData());
        std::fflush(stderr);
        // Not abort(): nothing went wrong inside the program, so no core dump.
        std::_Exit(2);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<QByteArray> s_held;
};

} // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        ExplainMissingDisplay();
        return 2;
    }
    std::optional<StartingDisplay> starting(std::in_place);
    QApplication application(argc, argv);
    starting.reset();
    return AfxWinMain();
}
