// Window timers: WM_TIMER through the window procedure, on the window's own thread.

#include "WindowRecord.h"

#include <algorithm>
#include <climits>
#include <QTimer>

using namespace afx_internal;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC pfnTimer) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (nIDEvent == 0 || !record || !record->widget || record->bDestroying ||
        record->owner != std::this_thread::get_id()) {
        return 0;
    }
    QPointer<QTimer>& slot = record->timers[nIDEvent];
    if (slot) {
        slot->disconnect();
    } else {
        // A child of the widget, so that it never outlives the window's widget.
        slot = new QTimer(record->widget);
        // Qt's default coarse timers may fire a long timer seconds early; a clock that ticks
        // on the minute would then show the minute that is ending.
        slot->setTimerType(Qt::PreciseTimer);
    }
    QObject::connect(slot, &QTimer::timeout, slot, [hWnd, nIDEvent, pfnTimer] {
        if (pfnTimer != nullptr) {
            if (IsWindow(hWnd)) {
                pfnTimer(hWnd, WM_TIMER, nIDEvent, 0);
            }
        } else {
            SendMessageW(hWnd, WM_TIMER, nIDEvent, 0);
        }
    });
    slot->start(static_cast<int>(std::clamp<UINT>(uElapse, 10, INT_MAX)));
    return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    const auto it = record->timers.find(nIDEvent);
    if (it == record->timers.end() || !it->second || !it->second->isActive()) {
        return FALSE;
    }
    // Stopped, not deleted: this may run inside the timer's own tick.
    it->second->stop();
    return TRUE;
}
