#pragma once
// The tab control: a strip of tabs over a framed display area. It holds no pages itself; the
// window that owns it places them over the display area (TCM_ADJUSTRECT).
//
// The user choosing a tab (a click, the arrow keys on the strip) sends the parent WM_NOTIFY
// TCN_SELCHANGING while the old tab is still selected, where a non-zero result keeps it, and
// then TCN_SELCHANGE once the new one is. TCM_SETCURSEL and TCM_INSERTITEM send nothing.

#include "Wnd.h"

class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Returns the new tab's index, or -1. An index past the end appends.
    LONG InsertItem(int nItem, LPCWSTR pszItem);
    LONG InsertItem(int nItem, TCITEMW* pTabCtrlItem);
    // With TCIF_TEXT, copies at most cchTextMax - 1 characters into pszText.
    BOOL GetItem(int nItem, TCITEMW* pTabCtrlItem) const;
    int GetItemCount() const;
    BOOL DeleteAllItems();
    // -1 when there is no tab.
    int GetCurSel() const;
    // Returns the tab selected before, or -1 when nItem is no tab.
    int SetCurSel(int nItem);
    // bLarger FALSE: the control's rectangle becomes its display area; TRUE: the reverse.
    void AdjustRect(BOOL bLarger, LPRECT pRect);
    // The tab's rectangle in the control's client coordinates.
    BOOL GetItemRect(int nItem, LPRECT pRect) const;
};
