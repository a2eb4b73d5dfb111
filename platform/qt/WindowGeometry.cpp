// Where windows are and how large: moves (one at a time or in a batch), sizes and the
// WM_SIZE and WM_WINDOWPOSCHANGED they send, visibility, enabling and painting.

#include "platform/Platform.h"
#include "WindowOrder.h"
#include "WindowRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

using namespace afx_internal;

namespace {

// Counts the EndDeferWindowPos batches under way on this thread. While it is above zero,
// NotifyResized sends nothing, so a batch's notifications go out only after all its moves are
// done.
thread_local int t_deferredMoves = 0;

// Only top-level widgets can count as fixed; child widgets never do.
bool IsFixedSize(const WindowRecord& record) {
    return record.widget && record.widget->isWindow() && (record.style & WS_THICKFRAME) == 0;
}

QSize ClientSize(const WindowRecord& record) {
    const QWidget* client = record.ClientWidget();
    return client != nullptr ? client->size() : QSize();
}

UINT SizeType(const WindowRecord& record) {
    if (record.widget && record.widget->isWindow()) {
        // Minimized is checked before maximized, and child windows always report SIZE_RESTORED.
        if (record.widget->isMinimized()) {
            return SIZE_MINIMIZED;
        }
        if (record.widget->isMaximized()) {
            return SIZE_MAXIMIZED;
        }
    }
    return SIZE_RESTORED;
}

// Each dimension is clamped to fit its WORD: a width of 70000 gives 65535, and a height of -3
// gives 0.
LPARAM SizeParam(QSize size) {
    return MAKELPARAM(static_cast<WORD>(std::clamp(size.width(), 0, 0xFFFF)),
                      static_cast<WORD>(std::clamp(size.height(), 0, 0xFFFF)));
}

QRect WindowRectOf(const WindowRecord& record) {
    const QWidget* widget = record.widget;
    if (widget == nullptr) {
        return {};
    }
    // A top-level window includes its decorations; a child gives the screen position of its origin
    // plus its widget size.
    if (widget->isWindow()) {
        return widget->frameGeometry();
    }
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The position in the parent's client coordinates, as MoveWindow takes it.
QPoint PositionInParent(const WindowRecord& record) {
    const QWidget* widget = record.widget;
    if (widget == nullptr) {
        return {};
    }
    // A top-level window's parent space is the screen, so the position is the frame's top-left
    // corner.
    if (widget->isWindow()) {
        return widget->frameGeometry().topLeft();
    }
    return widget->pos();
}
// The arguments of one DeferWindowPos call, kept until EndDeferWindowPos applies them.
struct DeferredMove {
    HWND hWnd;
    HWND hWndInsertAfter;
    int x, y, cx, cy;
    UINT flags;
};

BOOL ApplyWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT flags) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget) {
        return FALSE;
    }
    // Geometry is applied only if moving or sizing is asked for; the part not asked for comes from
    // the current rectangle. With SWP_NOSIZE and x=10, y=20, the window moves to (10,20) and keeps
    // its size.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        QRect rect(PositionInParent(*record), WindowRectOf(*record).size());
        if ((flags & SWP_NOMOVE) == 0) {
            rect.moveTopLeft(QPoint(x, y));
        }
        if ((flags & SWP_NOSIZE) == 0) {
            rect.setSize(QSize(cx, cy));
        }
        ApplyGeometry(*record, rect);
    }
    // A null insert-after handle raises the window to the top; any other handle is passed to
    // PlaceAfter.
    if ((flags & SWP_NOZORDER) == 0 && hWndInsertAfter == nullptr) {
        record->widget->raise();
    } else if ((flags & SWP_NOZORDER) == 0) {
        PlaceAfter(record, hWndInsertAfter);
    }
    // If both flags are set, SWP_SHOWWINDOW wins, and it shows the window without activating it.
    if ((flags & SWP_SHOWWINDOW) != 0) {
        ShowWindow(hWnd, SW_SHOWNA);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(hWnd, SW_HIDE);
    }
    return TRUE;
}

} // namespace

// The batch behind an HDWP handle: BeginDeferWindowPos allocates it and EndDeferWindowPos frees
// it.
struct HDWP__ {
    std::vector<DeferredMove> moves;
};

namespace afx_internal {

void SendSizeMessage(const WindowRecordPtr& record) {
    // WM_SIZE carries the client size, not the outer widget size.
    Dispatch(record, WM_SIZE, SizeType(*record), SizeParam(ClientSize(*record)));
}

// A child's widget is laid out by Qt only once shown; a resize event now lays out the parts
// (a scroll area's viewport) so client sizes are right while hidden too.
void ApplyGeometry(WindowRecord& record, QRect rect) {
    QWidget* widget = record.widget;
    if (widget == nullptr) {
        return;
    }
    const QSize oldSize = widget->size();
    // Negative sizes are raised to zero before AdjustSize sees them.
    const QSize size = record.AdjustSize(rect.size().expandedTo(QSize(0, 0)));
    if (widget->isWindow()) {
        // For a top-level window the rectangle is the outer size but resize takes the client size,
        // so the decorations are subtracted: 800x600 with 16x39 of frame gives a 784x561 client
        // area.
        const QSize frameExtra = widget->frameGeometry().size() - widget->size();
        const QSize client = (size - frameExtra).expandedTo(QSize(0, 0));
        widget->move(rect.topLeft());
        if (IsFixedSize(record)) {
            // Only the program sizes it: free it for the move, then hold it there again.
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            widget->resize(client);
            widget->setFixedSize(widget->size());
        } else {
            widget->resize(client);
        }
    } else {
        widget->setGeometry(QRect(rect.topLeft(), size));
    }
    // A visible widget gets Qt's own resize event; a hidden one that changed size gets one sent
    // here.
    if (!widget->isVisible() && widget->size() != oldSize) {
        QResizeEvent event(widget->size(), oldSize);
        QCoreApplication::sendEvent(widget, &event);
    }
}

// Sends WM_WINDOWPOSCHANGED only when the size differs from the last one notified, so a pure move
// sends nothing. It is also skipped during a batch and during destruction.
void NotifyResized(HWND hWnd) {
    if (t_deferredMoves > 0) {
        return;
    }
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || record->bDestroying) {
        return;
    }
    const QSize size = record->widget->size();
    if (size == record->notifiedSize) {
        return;
    }
    record->notifiedSize = size;
    const QPoint position = PositionInParent(*record);
    WINDOWPOS pos{hWnd,
                  nullptr,
                  position.x(),
                  position.y(),
                  size.width(),
                  size.height(),
                  SWP_NOZORDER | SWP_NOACTIVATE};
    Dispatch(record, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

// Top-level windows only. The client origin in screen coordinates goes through int16 so negative
// values keep their two's-complement bits: x = -10 is sent as 0xFFF6.
void NotifyMoved(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || !record->widget->isWindow() || record->bDestroying) {
        return;
    }
    const QWidget* client = record->ClientWidget();
    const QPoint at = client != nullptr ? client->mapToGlobal(QPoint(0, 0)) : QPoint();
    Dispatch(record, WM_MOVE, 0,
             MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(at.x())),
                        static_cast<WORD>(static_cast<std::int16_t>(at.y()))));
}

// A fixed-size window is simply held at its current size. Otherwise the handler gets a zeroed
// MINMAXINFO with the largest track size preset, and it answers in outer sizes.
void ApplySizeLimits(const WindowRecordPtr& record) {
    QWidget* widget = record->widget;
    if (widget == nullptr || !widget->isWindow() || record->bDestroying) {
        return;
    }
    if (IsFixedSize(*record)) {
        widget->setFixedSize(widget->size());
        return;
    }
    constexpr LONG kLargest = QWIDGETSIZE_MAX;
    MINMAXINFO limits{};
    limits.ptMaxTrackSize = {kLargest, kLargest};
    Dispatch(record, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The WM_GETMINMAXINFO handler may have destroyed the window.
    if (!Lookup(record->hSelf) || !record->widget) {
        return;
    }
    // Removing the frame turns the outer limits into client limits for Qt.
    const QSize frameExtra = widget->frameGeometry().size() - widget->size();
    const QSize least = QSize(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y) - frameExtra;
    const QSize most = QSize(limits.ptMaxTrackSize.x, limits.ptMaxTrackSize.y) - frameExtra;
    widget->setMinimumSize(least.expandedTo(QSize(0, 0)));
    // The maximum is kept at least as large as the minimum and no larger than Qt's limit.
    widget->setMaximumSize(
        most.expandedTo(widget->minimumSize()).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
}

} // namespace afx_internal

BOOL GetClientRect(HWND hWnd, LPRECT pRect) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || pRect == nullptr) {
        return FALSE;
    }
    const QSize size = ClientSize(*record);
    *pRect = RECT{0, 0, size.width(), size.height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT pRect) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || pRect == nullptr) {
        return FALSE;
    }
    const QRect rect = WindowRectOf(*record);
    *pRect = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    return TRUE;
}

// A monitor is one of Qt's screens; its handle is the screen's address, good while the screen
// is connected.
HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags) {
    const WindowRecordPtr record = Lookup(hWnd);
    QScreen* screen = record && record->widget ? record->widget->screen() : nullptr;
    // Any flag other than MONITOR_DEFAULTTONULL falls back to the primary screen when the window
    // has no screen.
    if (screen == nullptr && dwFlags != MONITOR_DEFAULTTONULL) {
        screen = QGuiApplication::primaryScreen();
    }
    return reinterpret_cast<HMONITOR>(screen);
}

BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO pInfo) {
    auto* screen = reinterpret_cast<QScreen*>(hMonitor);
    // The handle is dereferenced only after it is confirmed to still be among the connected
    // screens.
    if (screen == nullptr || pInfo == nullptr || pInfo->cbSize < sizeof(MONITORINFO) ||
        !QGuiApplication::screens().contains(screen)) {
        return FALSE;
    }
    pInfo->rcMonitor = ToRect(screen->geometry());
    pInfo->rcWork = ToRect(screen->availableGeometry());
    pInfo->dwFlags = screen == QGuiApplication::primaryScreen() ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* pPoint) {
    const WindowRecordPtr record = Lookup(hWnd);
    const QWidget* client = record ? record->ClientWidget() : nullptr;
    if (client == nullptr || pPoint == nullptr) {
        return FALSE;
    }
    // Both conversions use the client widget, so the origin is the client area's corner, not the
    // frame's.
    const QPoint p = client->mapFromGlobal(QPoint(pPoint->x, pPoint->y));
    *pPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* pPoint) {
    const WindowRecordPtr record = Lookup(hWnd);
    const QWidget* client = record ? record->ClientWidget() : nullptr;
    if (client == nullptr || pPoint == nullptr) {
        return FALSE;
    }
    const QPoint p = client->mapToGlobal(QPoint(pPoint->x, pPoint->y));
    *pPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    // Sizes are clamped in ApplyGeometry, and only a size change sends WM_WINDOWPOSCHANGED.
    ApplyGeometry(*record, QRect(x, y, nWidth, nHeight));
    NotifyResized(hWnd);
    if (bRepaint && record->widget) {
        record->widget->update();
    }
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    // Limits are refreshed before the geometry, so a frame style change takes effect for this same
    // move.
    if ((uFlags & SWP_FRAMECHANGED) != 0) {
        ApplySizeLimits(record);
    }
    const BOOL ok = ApplyWindowPos(hWnd, hWndInsertAfter, x, y, cx, cy, uFlags);
    NotifyResized(hWnd);
    return ok;
}

HDWP BeginDeferWindowPos(int nNumWindows) {
    // A negative count fails; the count only reserves space and does not cap the batch.
    if (nNumWindows < 0) {
        return nullptr;
    }
    auto batch = std::make_unique<HDWP__>();
    batch->moves.reserve(static_cast<size_t>(nNumWindows));
    return batch.release();
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                    UINT uFlags) {
    // A null batch stays null, and an unknown window is dropped while the batch handle is still
    // returned.
    if (hWinPosInfo != nullptr && IsWindow(hWnd)) {
        hWinPosInfo->moves.push_back({hWnd, hWndInsertAfter, x, y, cx, cy, uFlags});
    }
    return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo) {
    if (hWinPosInfo == nullptr) {
        return FALSE;
    }
    // Ownership is taken at once, so the batch is freed even when it is refused off the interface
    // thread.
    const std::unique_ptr<HDWP__> batch(hWinPosInfo);
    if (!IsInterfaceThread()) {
        return FALSE;
    }
    ++t_deferredMoves;
    for (const DeferredMove& m : batch->moves) {
        ApplyWindowPos(m.hWnd, m.hWndInsertAfter, m.x, m.y, m.cx, m.cy, m.flags);
    }
    --t_deferredMoves;
    // One notification per entry after all moves are done. A window listed twice is notified once,
    // because the second call finds its size equal to the recorded one.
    for (const DeferredMove& m : batch->moves) {
        NotifyResized(m.hWnd);
    }
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    QWidget* widget = record->widget;
    // Returns the previous WS_VISIBLE bit, not what the widget reports.
    const BOOL wasVisible = (record->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    const bool topLevel = widget->isWindow();
    // Limits are applied before a hidden top-level window is shown, so it first appears within
    // them.
    if (topLevel && nCmdShow != SW_HIDE && !widget->isVisible()) {
        ApplySizeLimits(record);
    }
    switch (nCmdShow) {
    case SW_HIDE:
        widget->hide();
        record->style &= ~WS_VISIBLE;
        return wasVisible;
    case SW_SHOWMAXIMIZED:
        // Child windows ignore maximize, minimize and restore and are only shown.
        topLevel ? widget->showMaximized() : widget->show();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        topLevel ? widget->showMinimized() : widget->show();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        topLevel ? widget->showNormal() : widget->show();
        break;
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        widget->show();
        break;
    // An unknown command changes nothing.
    default:
        return wasVisible;
    }
    record->style |= WS_VISIBLE;
    NotifyResized(hWnd);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    // Qt reports a widget as not visible while any ancestor is hidden, so this can differ from the
    // WS_VISIBLE bit.
    return record && record->widget && record->widget->isVisible() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget) {
        return FALSE;
    }
    // Returns whether the window was disabled before the call, and keeps WS_DISABLED in step with
    // the widget.
    const BOOL wasDisabled = (record->style & WS_DISABLED) != 0 ? TRUE : FALSE;
    record->widget->setEnabled(bEnable != FALSE);
    record->style = bEnable ? (record->style & ~WS_DISABLED) : (record->style | WS_DISABLED);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    return record && record->widget && record->widget->isEnabled() ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* pRect, BOOL) {
    const WindowRecordPtr record = Lookup(hWnd);
    QWidget* client = record ? record->ClientWidget() : nullptr;
    if (client == nullptr) {
        return FALSE;
    }
    // Only a repaint is scheduled; the erase flag is ignored.
    if (pRect != nullptr) {
        client->update(ToQRect(*pRect));
    } else {
        client->update();
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || !record->widget || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    // Unlike InvalidateRect, this paints at once, and only if the window is visible.
    if (record->widget->isVisible()) {
        record->widget->repaint();
    }
    return TRUE;
}

LONG GetWindowFrameTolerance(HWND hWnd) {
    const QWidget* widget = GetWindowWidget(hWnd);
    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : 1.0;
    // A fractional device pixel ratio gives 1 and a whole one gives 0: 1.5 gives 1, 2.0 gives 0.
    // Without a widget the ratio is taken as 1.0.
    return ratio != std::floor(ratio) ? 1 : 0;
}
