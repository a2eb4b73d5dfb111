// The record behind a window handle and its built-in handling of the common messages.

#include "WindowRecord.h"

#include "platform/qt/Icon.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QResizeEvent>
#include <QThread>

using namespace afx_internal;

// The handle is fixed at construction, before the record is in the table. The owner is the
// constructing thread, which SendMessageW and SetWindowSubclass compare against.
WindowRecord::WindowRecord(const WindowCreateParams& params)
    : hSelf(NewHandle()), hParent(params.hParent), owner(std::this_thread::get_id()),
      nId(params.nId), style(params.style), exStyle(params.exStyle), text(params.text) {}

WindowRecord::~WindowRecord() = default;

void WindowRecord::AdoptWidget(QWidget* w, const QRect& rect) {
    widget = w;
    // Stores the handle as an integer on the widget itself, under kHandleProperty.
    w->setProperty(kHandleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hSelf)));
    // The WS_DISABLED bit of the style decides whether the widget starts enabled.
    w->setEnabled((style & WS_DISABLED) == 0);
    ApplyGeometry(*this, rect);
    // Hidden widgets are laid out by Qt only when shown; do it now so the client size is right.
    QResizeEvent event(w->size(), QSize());
    QCoreApplication::sendEvent(w, &event);
}

void WindowRecord::SetText(const std::wstring& newText) {
    text = newText;
    // Only a top-level widget shows the text, as its window title; for other windows the text is
    // kept in the record.
    if (widget && widget->isWindow()) {
        widget->setWindowTitle(ToQString(text));
    }
}

LRESULT WindowRecord::DefProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        // An lParam of 0 clears the text.
        SetText(lParam != 0 ? std::wstring(reinterpret_cast<LPCWSTR>(lParam)) : std::wstring());
        return TRUE;
    case WM_GETTEXT:
        // wParam is the buffer's capacity in characters.
        return CopyToBuffer(GetText(), reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(GetText().size());
    case WM_SETFONT:
        hFont = reinterpret_cast<HFONT>(wParam);
        if (widget) {
            // A null font restores Qt's default font. A nonzero LOWORD of lParam asks for a
            // repaint.
            widget->setFont(hFont != nullptr ? hFont->font : QFont());
            if (LOWORD(lParam) != 0) {
                widget->update();
            }
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(hFont);
    case WM_SETICON: {
        // Any wParam other than ICON_BIG sets the small icon. The window shows the big icon and
        // falls back to the small one.
        HICON& slot = wParam == ICON_BIG ? hIconBig : hIconSmall;
        const HICON old = std::exchange(slot, reinterpret_cast<HICON>(lParam));
        if (widget && widget->isWindow()) {
            const HICON shown = hIconBig != nullptr ? hIconBig : hIconSmall;
            widget->setWindowIcon(shown != nullptr ? shown->icon : QIcon());
        }
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? hIconBig : hIconSmall);
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // Resends WM_SIZE unless the change carries SWP_NOSIZE, and a null WINDOWPOS counts as a
        // resize. notifiedSize keeps the size announced, which NotifyResized compares against.
        if (pos == nullptr || (pos->flags & SWP_NOSIZE) == 0) {
            // Lookup supplies the shared pointer that SendSizeMessage takes. Nothing happens once
            // the window has left the table.
            if (WindowRecordPtr self = Lookup(hSelf)) {
                notifiedSize = widget ? widget->size() : QSize();
                SendSizeMessage(self);
            }
        }
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hSelf);
        return 0;
    // Edits and list boxes get the window colour; the other controls and dialogs get the
    // button-face colour.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default:
        return 0;
    }
}

namespace afx_internal {

bool IsInterfaceThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // False while no application object exists.
    return app != nullptr && QThread::currentThread() == app->thread();
}

QWidget* ParentWidgetFor(HWND hParent) {
    const WindowRecordPtr parent = Lookup(hParent);
    // An unknown parent gives null, as for a top-level window.
    return parent ? parent->ClientWidget() : nullptr;
}

QString ToQString(const std::wstring& text) {
    return QString::fromStdWString(text);
}

std::wstring FromQString(const QString& text) {
    return text.toStdWString();
}

} // namespace afx_internal
