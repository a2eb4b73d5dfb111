// The text of a window: its caption, or the text a control shows.

#include "WindowRecord.h"

// A handle that is no longer a window gives FALSE without a send; otherwise the window's own
// WM_SETTEXT answer decides the result.
BOOL SetWindowTextW(HWND hWnd, LPCWSTR pszString) {
    if (!IsWindow(hWnd)) {
        return FALSE;
    }
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszString)) != 0 ? TRUE
                                                                                       : FALSE;
}

int GetWindowTextW(HWND hWnd, LPWSTR pszString, int nMaxCount) {
    if (pszString == nullptr || nMaxCount <= 0) {
        return 0;
    }
    // Emptied first, so a window that copies nothing still leaves a terminated string.
    pszString[0] = 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(pszString)));
}

// The length is whatever the window answers to WM_GETTEXTLENGTH.
int GetWindowTextLengthW(HWND hWnd) {
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}
