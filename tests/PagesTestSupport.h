#pragma once
// What the page tests share: the program's tables and fonts, typing as a user types, waiting for
// a page's agent, and a drawing context that records the texts a painter draws.

#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "InputTestSupport.h"
#include "pages/SharedResources.h"
#include "platform/Controls.h"
#include "platform/DC.h"
#include "platform/Wnd.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#ifdef _WIN32
#include <objbase.h>
#else
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#endif

// The tables, fonts and names as start-up leaves them, made once in a test program.
inline void LoadProgramResources() {
    if (g_CodeTables.STDCodes.empty() && g_CodeTables.States.empty() &&
        g_CodeTables.VehicleCodes.empty() && g_CodeTables.ISDCodes.empty() &&
        g_CountryZones.empty()) {
        LoadCodeTables();
    }
    if (g_BoldFont.m_hObject == nullptr) {
        InitSharedResources();
    }
#ifdef _WIN32
    // The apartment the window program runs in: a live label's setting is a COM service.
    static const HRESULT apartment =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)apartment;
#endif
}

// Serves the agents' sends to the windows (without running the event loop, which would paint)
// until done() holds; false after a generous while.
inline bool WaitForAgent(const std::function<bool()>& done) {
    return WaitHandlingSentMessages(done, std::chrono::seconds(20));
}

#ifndef _WIN32
// The tooltip that a pointer resting at `at` in the widget shows, or empty for none. The one
// shown before is taken away first: Qt lets a tooltip fade for a while.
inline std::wstring ToolTipAt(QWidget* widget, QPoint at) {
    QToolTip::hideText();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (QToolTip::isVisible() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text().toStdWString() : std::wstring();
}
#endif

// The clipboard's text as a paste takes it, and text put there as a copy puts it.
#ifdef _WIN32
inline std::string ClipboardText() {
    std::wstring text;
    if (::OpenClipboard(nullptr)) {
        if (const HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(hData))) {
                text = chars;
                ::GlobalUnlock(hData);
            }
        }
        ::CloseClipboard();
    }
    return Narrow(CString(text));
}

inline void SetClipboardText(const std::string& text) {
    CopyTextToClipboard(CString(std::wstring(text.begin(), text.end())));
}
#else
inline std::string ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

inline void SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
#endif

#ifdef _WIN32
// What runs from the thread's loop, by its timer.
inline std::map<UINT_PTR, std::function<void()>>& FromLoop() {
    static std::map<UINT_PTR, std::function<void()>> waiting;
    return waiting;
}

inline void CALLBACK RunFromLoop(HWND, UINT, UINT_PTR nIDEvent, DWORD) {
    ::KillTimer(nullptr, nIDEvent);
    const auto it = FromLoop().find(nIDEvent);
    if (it != FromLoop().end()) {
        const std::function<void()> fn = std::move(it->second);
        FromLoop().erase(it);
        fn();
    }
}

// Runs fn once from whichever loop the thread runs next, a modal one as well.
inline void RunSoon(std::function<void()> fn) {
    FromLoop()[::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &RunFromLoop)] = std::move(fn);
}

// The shown top-level window of this thread that has a child of this id, or null.
inline HWND ShownWindowWith(int nChildId) {
    struct Search {
        int nId;
        HWND hFound;
    } search{nChildId, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, pSearch->nId) != nullptr) {
                pSearch->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}
#else
inline void RunSoon(std::function<void()> fn) {
    QTimer::singleShot(0, std::move(fn));
}
#endif

inline std::wstring WindowText(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text.str();
}

// Whether colour is base itself or a shade of it, base mixed with black or with white: what a
// row's text takes to stand out from its background.
inline bool IsShadeOf(COLORREF colour, COLORREF base) {
    for (const int target : {0, 255}) {
        const int channels[3][2] = {{GetRValue(base), GetRValue(colour)},
                                    {GetGValue(base), GetGValue(colour)},
                                    {GetBValue(base), GetBValue(colour)}};
        // How far towards the target, from the channel that moves most.
        double t = 0;
        int span = 0;
        for (const auto& [from, to] : channels) {
            if (std::abs(target - from) > span) {
                span = std::abs(target - from);
                t = double(to - from) / (target - from);
            }
        }
        bool on = t >= 0 && t <= 1;
        for (const auto& [from, to] : channels) {
            on = on && std::abs(from + (target - from) * t - to) <= 1.5;
        }
        if (on) {
            return true;
        }
    }
    return false;
}

#ifndef _WIN32
// What a context has drawn, read through its pixels.
inline QImage ImageOf(const CImageDC& dc) {
    QImage image(dc.Width(), dc.Height(), QImage::Format_RGB32);
    for (int y = 0; y < dc.Height(); ++y) {
        for (int x = 0; x < dc.Width(); ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    }
    return image;
}
#endif

// A drawing context over an image that remembers every text drawn, with its rectangle, colour
// and font.
class CRecordingDC : public CImageDC {
public:
    struct Drawn {
        std::wstring text;
        CRect rect;
        COLORREF colour;
        HFONT hFont;
        UINT format;
    };
    using CImageDC::CImageDC;
    using CImageDC::DrawText;

    int DrawText(LPCWSTR pszText, int nCount, LPRECT pRect, UINT nFormat) override {
        if (nFormat & DT_CALCRECT) { // measured, not drawn
            return CImageDC::DrawText(pszText, nCount, pRect, nFormat);
        }
        drawn.push_back({std::wstring(pszText, size_t(std::max(0, nCount))), CRect(*pRect),
                         GetTextColor(), GetCurrentFont(), nFormat});
        return CImageDC::DrawText(pszText, nCount, pRect, nFormat);
    }

    std::vector<Drawn> drawn;
};

// Draws row `item` of a page's list into the context through the list's DrawItem, as the list
// view asks its owner to.
template <class List>
DRAWITEMSTRUCT DrawRow(List& list, CRecordingDC& dc, UINT item, int width, int height,
                       UINT state = 0) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = 1000;
    dis.itemID = item;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = list.m_hWnd;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, width, height);
    list.DrawItem(&dis);
    return dis;
}
