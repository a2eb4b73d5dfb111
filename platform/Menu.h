#pragma once
// Pop-up menus: commands shown at a point of the screen until one is chosen or the menu is
// dismissed.

#include "Wnd.h"

inline constexpr UINT ID_EDIT_COPY = 0xE122;

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    // An item's text may mark its access key with '&'.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR pszNewItem = nullptr);
    UINT GetMenuItemCount() const;
    // Shows the menu at the screen point (x, y) and waits. With TPM_RETURNCMD returns the chosen
    // item's id, 0 for none; otherwise sends the choice to pWnd as WM_COMMAND and returns
    // whether there was one. Returns 0 at once off the interface thread or for an empty menu,
    // and when pWnd's window goes while the menu is open.
    UINT_PTR TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);

    HMENU m_hMenu = nullptr;
};
