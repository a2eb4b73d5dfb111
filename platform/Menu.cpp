/*
 * CMenu owns one Win32 pop-up menu handle, made by CreatePopupMenu and released by DestroyMenu or
 * by the destructor; while it holds no handle, every call returns 0 or FALSE.
 */
#include "Menu.h"

#include <utility>

CMenu::~CMenu() {
    DestroyMenu();
}

BOOL CMenu::CreatePopupMenu() {
    // A second CreatePopupMenu fails instead of leaking the handle already held.
    if (m_hMenu != nullptr) {
        return FALSE;
    }
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu() {
    // The member is cleared before the destroy, so a later call, or the destructor, returns FALSE
    // instead of destroying the handle twice.
    return m_hMenu != nullptr ? ::DestroyMenu(std::exchange(m_hMenu, nullptr)) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR pszNewItem) {
    return m_hMenu != nullptr ? ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, pszNewItem) : FALSE;
}

UINT CMenu::GetMenuItemCount() const {
    const int count = m_hMenu != nullptr ? ::GetMenuItemCount(m_hMenu) : 0;
    // A negative count, which is the API's error value, is reported as 0.
    return count > 0 ? static_cast<UINT>(count) : 0;
}

UINT_PTR CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd) {
    if (m_hMenu == nullptr) {
        return 0;
    }
    const HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd.get() : nullptr;
    return static_cast<UINT_PTR>(::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, hWnd, nullptr));
}
