// Driving the layer's windows over Qt: a user's input arrives as Qt's events at the widget behind
// a window, and the loop is Qt's.

#include "InputTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Maps the kShift, kControl and kAlt bits to Qt's flags and ignores any other bit; kShift | kAlt,
// which is 5, gives Shift+Alt.
Qt::KeyboardModifiers QtModifiers(unsigned modifiers) {
    Qt::KeyboardModifiers result;
    result.setFlag(Qt::ShiftModifier, (modifiers & kShift) != 0);
    result.setFlag(Qt::ControlModifier, (modifiers & kControl) != 0);
    result.setFlag(Qt::AltModifier, (modifiers & kAlt) != 0);
    return result;
}

// Qt's key for a virtual key; Shift+Tab comes as Backtab, as X11 reports it.
int QtKey(UINT vk, unsigned modifiers) {
    // Letters and digits need no mapping: Qt's Key_A and Key_0 have the codes of 'A' and '0', as
    // the virtual keys do.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        return int(vk);
    }
    // F1 to F24 are contiguous in both numberings, so the offset from F1 carries over; VK_F1 + 23
    // becomes Key_F24.
    if (vk >= VK_F1 && vk < VK_F1 + 24) {
        return Qt::Key_F1 + int(vk - VK_F1);
    }
    switch (vk) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return (modifiers & kShift) != 0 ? Qt::Key_Backtab : Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    case VK_APPS:
        return Qt::Key_Menu;
    // Any other virtual key goes out as key 0.
    default:
        return 0;
    }
}

// The character a key types with no Control or Alt held; empty for none.
QString TypedText(UINT vk, unsigned modifiers) {
    // With Control or Alt held a key types nothing, so shortcuts never insert text; 'A' with
    // kShift types "A", with no modifier "a", and with kControl nothing.
    if ((modifiers & (kControl | kAlt)) != 0) {
        return {};
    }
    if (vk >= 'A' && vk <= 'Z') {
        const QChar letter{char16_t(vk)};
        return (modifiers & kShift) != 0 ? QString(letter) : QString(letter.toLower());
    }
    // Digits and the space type themselves whether or not Shift is held; no shifted symbols are
    // produced.
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) {
        return QString(QChar(char16_t(vk)));
    }
    return {};
}

// sendEvent delivers both events synchronously, bypassing the queue, so the widget has handled the
// key before this returns.
void SendKeyEvents(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

void SendKey(HWND hWnd, UINT vk, unsigned modifiers) {
    // A handle with no widget behind it is ignored without error.
    if (QWidget* widget = GetWindowWidget(hWnd)) {
        SendKeyEvents(widget, QtKey(vk, modifiers), QtModifiers(modifiers),
                      TypedText(vk, modifiers));
    }
}

void TypeText(HWND hWnd, std::string_view text) {
    QWidget* widget = GetWindowWidget(hWnd);
    if (widget == nullptr) {
        return;
    }
    // The focus is set first so the typed characters land in this widget; each UTF-16 unit goes
    // out as key 0 carrying the character as text, so characters with no virtual key still type.
    widget->setFocus(Qt::OtherFocusReason);
    for (const QChar ch : QString::fromUtf8(text.data(), qsizetype(text.size()))) {
        SendKeyEvents(widget, 0, Qt::NoModifier, QString(ch));
    }
}

void ClickAt(HWND hWnd, POINT point, unsigned modifiers) {
    QWidget* window = GetWindowWidget(hWnd);
    if (window == nullptr) {
        return;
    }
    // The innermost widget there takes the click: a list's viewport, not its frame.
    const QPoint at(point.x, point.y);
    // Falls back to the window itself where no child lies under the point.
    QWidget* widget = window->childAt(at);
    if (widget == nullptr) {
        widget = window;
    }
    // Converts the point from the window's coordinates into the receiving child's own, and then to
    // screen coordinates for the event.
    const QPointF local(widget->mapFrom(window, at));
    const QPointF global(widget->mapToGlobal(local));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      QtModifiers(modifiers));
    QCoreApplication::sendEvent(widget, &press);
    // The release's held buttons are NoButton, since the left button is up once it is released.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        QtModifiers(modifiers));
    QCoreApplication::sendEvent(widget, &release);
}

// Polls done() every 2 ms inside a local loop and quits once it holds or 20 seconds have passed.
// If done() already holds, no loop runs. The final call decides the result, so a timeout returns
// false. done() is called many times and must tolerate that.
bool RunUntil(const std::function<bool()>& done) {
    constexpr int kGiveUpMs = 20000;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (done() || elapsed.elapsed() > kGiveUpMs) {
            loop.quit();
        }
    });
    poll.start(2);
    if (!done()) {
        loop.exec();
    }
    return done();
}

// Only the active-window state changes; no events are processed.
void Activate(HWND hWnd) {
    if (QWidget* widget = GetWindowWidget(hWnd)) {
        QApplication::setActiveWindow(widget->window());
    }
}

// A null receiver makes Qt deliver the pending deferred deletes of every object, so widgets left
// to deleteLater are gone on return.
void FlushDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Passes the length, so the conversion does not stop at an embedded zero.
std::string Narrow(const CString& text) {
    return QString::fromWCharArray(text.GetString(), text.GetLength()).toStdString();
}

// Does nothing when no widget has the focus.
void SendKeyToFocus(UINT vk, unsigned modifiers) {
    if (QWidget* widget = QApplication::focusWidget()) {
        SendKeyEvents(widget, QtKey(vk, modifiers), QtModifiers(modifiers),
                      TypedText(vk, modifiers));
    }
}

std::string ScreenReaderName(HWND hWnd) {
    const QAccessibleInterface* iface =
        QAccessible::queryAccessibleInterface(GetWindowWidget(hWnd));
    return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "<none>";
}

// close() sends the close event, so the window's own close handling runs, as when the close box is
// clicked.
void CloseFromFrame(HWND hWnd) {
    if (QWidget* widget = GetWindowWidget(hWnd)) {
        widget->window()->close();
    }
}
