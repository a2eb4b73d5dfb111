// The keyboard focus.

#include "WindowRecord.h"

#include <QApplication>

using namespace afx_internal;

// The previous focus is read before setFocus changes it. An unknown window, one without a widget
// or one owned by another thread returns null and leaves focus where it is.
HWND SetFocus(HWND hWnd) {
    const HWND previous = GetFocus();
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || record->owner != std::this_thread::get_id()) {
        return nullptr;
    }
    record->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus() {
    return IsInterfaceThread() ? WindowFromWidget(QApplication::focusWidget()) : nullptr;
}

HWND GetActiveWindow() {
    return IsInterfaceThread() ? WindowFromWidget(QApplication::activeWindow()) : nullptr;
}
