/*
 * Wraps the common tab control: each method sends the matching TCM_ message to the control's
 * window and casts the answer. CString-free text goes in as a TCITEMW with only TCIF_TEXT set.
 * GetCurSel and SetCurSel also answer -1 while the object has no window, instead of sending to a
 * null handle.
 */
#include "TabCtrl.h"

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TABCONTROLW, L"", dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCWSTR pszItem) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The control only reads the text when inserting and keeps its own copy, so casting away const
    // does not let it write to the caller's string.
    item.pszText = const_cast<LPWSTR>(pszItem);
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEMW* pTabCtrlItem) {
    // The index goes through LONG_PTR so that a negative value keeps its sign when widened to
    // WPARAM.
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW,
                                         static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)),
                                         reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::GetItem(int nItem, TCITEMW* pTabCtrlItem) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW,
                                         static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)),
                                         reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

int CTabCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}

BOOL CTabCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS));
}

int CTabCtrl::GetCurSel() const {
    // Without a window the answer is -1, the same as "no tab selected".
    return m_hWnd != nullptr ? static_cast<int>(SendMessage(TCM_GETCURSEL)) : -1;
}

int CTabCtrl::SetCurSel(int nItem) {
    return m_hWnd != nullptr
               ? static_cast<int>(
                     SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(static_cast<LONG_PTR>(nItem))))
               : -1;
}

// The rectangle is converted in place; its coordinates stay in whatever system the caller used.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT pRect) {
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(pRect));
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT pRect) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT,
                                         static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)),
                                         reinterpret_cast<LPARAM>(pRect)));
}
