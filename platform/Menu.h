#pragma once
// Pop-up menus: commands shown at a point of the screen until one is chosen or the menu is
// dismissed.

#include "Wnd.h"

#include <string>
#include <vector>

inline constexpr UINT ID_EDIT_COPY = 0xE122;

class CMenu {
public:
    BOOL CreatePopupMenu();
    // An item's text may mark its access key with '&'.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR pszNewItem = nullptr);
    UINT GetMenuItemCount() const { return static_cast<UINT>(m_items.size()); }
    // Shows the menu at the screen point (x, y) and waits. With TPM_RETURNCMD returns the chosen
    // item's id, 0 for none; otherwise sends the choice to pWnd as WM_COMMAND and returns
    // whether there was one. Returns 0 at once off the interface thread or for an empty menu,
    // and when pWnd's window goes while the menu is open.
    UINT_PTR TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);

private:
    struct Item {
        UINT flags;
        UINT_PTR id;
        std::wstring text;
    };
    bool m_bCreated = false;
    std::vector<Item> m_items;
};
