// The least a window like Telvoria's needs, for comparison: a top-level window holding a tab
// control of four tabs, an edit box and a report list view of owner-drawn rows, made with the
// same toolchain and shown, ending once it is shown.

#include "ShownClock.h"

#include <commctrl.h>

namespace {

// Rows of the owner-drawn list are measured but never painted: WM_MEASUREITEM sets their height
// and WM_DRAWITEM draws nothing.
LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM:
        // An LVS_OWNERDRAWFIXED list view asks its parent for the row height through this message;
        // every row then takes these 40 pixels.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 40;
        return TRUE;
    case WM_DRAWITEM:
        // Returning TRUE reports the item as handled without painting anything; no rows are
        // inserted into the list anyway.
        return TRUE;
    // Closing the window posts WM_QUIT, which ends the message loop in wWinMain.
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

} // namespace

// The hook is installed before any window exists, so it sees the main window's first show; the
// title given here must match the title passed to CreateWindowExW below, or the program never
// quits by itself.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int nShow) {
    shown_clock::QuitWhenShown(L"Telvoria");
    // The tab and list-view classes must be registered before windows of WC_TABCONTROLW and
    // WC_LISTVIEWW are created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = hInstance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareTelvoriaWindow";
    ::RegisterClassExW(&windowClass);
    const HWND hWnd =
        ::CreateWindowExW(0, L"BareTelvoriaWindow", L"Telvoria", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                          CW_USEDEFAULT, 640, 620, nullptr, nullptr, hInstance, nullptr);
    const HWND hTab = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 8, 8, 608,
                                        560, hWnd, nullptr, hInstance, nullptr);
    // Each caption is inserted at the current item count, so it is appended and the tabs keep this
    // order from 0 to 3.
    for (LPCWSTR caption : {L"STD Codes", L"ISD Codes", L"Vehicle Codes", L"Phone Numbers"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(caption);
        ::SendMessageW(hTab, TCM_INSERTITEMW, ::SendMessageW(hTab, TCM_GETITEMCOUNT, 0, 0),
                       reinterpret_cast<LPARAM>(&item));
    }
    ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 150, 44, 180, 24, hWnd,
                      nullptr, hInstance, nullptr);
    ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED |
                          LVS_NOCOLUMNHEADER,
                      20, 80, 580, 470, hWnd, nullptr, hInstance, nullptr);
    ::ShowWindow(hWnd, nShow);
    MSG msg;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; the > 0 test stops on both, whether the
    // quit came from WM_DESTROY or from the shown hook.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
