#pragma once
// The list view: a report view. It keeps an item count and a state per item and nothing per
// row beyond that, so thousands of rows insert and scroll at once.
//
// Rows come one of three ways: owner drawn (LVS_OWNERDRAWFIXED: the row height is asked of the
// parent with WM_MEASUREITEM at creation and after every WM_WINDOWPOSCHANGED, and each visible
// row is drawn by the parent through WM_DRAWITEM, which a bound CListCtrl receives as DrawItem);
// owner data (LVS_OWNERDATA: LVM_SETITEMCOUNT sets the count and cell texts come from
// LVN_GETDISPINFO); or plain items with a text.
//
// Unless LVS_NOCOLUMNHEADER is set, a header row shows the columns' captions, widths and
// alignment at the top of the client area, and the rows start below it (item rectangles and
// WM_DRAWITEM's rcItem are client coordinates, header included). Dragging a section's edge
// changes the column's width.
//
// Every row has a text, owner-drawn rows too: the list asks the text of each cell by sending
// itself LVM_GETITEMTEXTW (wParam the row, lParam an LVITEMW with iSubItem, pszText and
// cchTextMax), so the bound object's message map can answer it: fill pszText, terminated, and
// return the length. Unanswered, the class answers from the item's own text, or for owner data
// with LVN_GETDISPINFO to the parent. A row's text is its cells' texts in column order. It is
// what assistive technology reads (the list is a List whose children are its rows, named by
// their non-empty cells joined by ", ") and what Ctrl+C copies (the selected rows, one a line,
// no newline after the last, cells apart by a tab). Ctrl+A selects every row of a list
// without LVS_SINGLESEL.

#include "Wnd.h"

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    // The number of rows of an owner-data list, from 0 to 10 million; for others only a hint.
    BOOL SetItemCount(int nItems);
    BOOL SetItemCountEx(int nItems, DWORD dwFlags = 0);
    BOOL DeleteAllItems();
    BOOL DeleteItem(int nItem);
    // Returns the new item's index, or -1 (always -1 for an owner-data list).
    int InsertItem(const LVITEMW* pItem);
    int InsertItem(int nItem, LPCWSTR pszItem);
    int InsertItem(UINT nMask, int nItem, LPCWSTR pszItem, UINT nState, UINT nStateMask, int nImage,
                   LPARAM lParam);
    int InsertColumn(int nCol, const LVCOLUMNW* pColumn);
    int InsertColumn(int nCol, LPCWSTR pszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    // The next item after nItem (-1: from the start) with the LVNI_* properties; -1 if none.
    int GetNextItem(int nItem, int nFlags) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    UINT GetSelectedCount() const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    // The row's rectangle in client coordinates, as WM_DRAWITEM gives it.
    BOOL GetItemRect(int nItem, LPRECT pRect, UINT nCode) const;
    // Asks the window with LVM_GETITEMTEXTW, as the list itself does for a row's text.
    CString GetItemText(int nItem, int nSubItem) const;

    // Draws one row of an owner-drawn list; the parent passes its WM_DRAWITEM on to this.
    virtual void DrawItem(LPDRAWITEMSTRUCT pDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
