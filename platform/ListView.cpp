/*
 * Wraps a list-view control: each CListCtrl method packs its arguments into an LVITEMW, an
 * LVCOLUMNW or message parameters and sends one message to the control window. The insert and
 * next-item calls return -1 when there is no window. GetItemText repeats its request with a
 * growing buffer, and OnChildNotify routes a reflected WM_DRAWITEM to the overridable DrawItem.
 */
#include "ListView.h"

#include <algorithm>
#include <cwchar>
#include <string>

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTVIEWW, L"", dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

BOOL CListCtrl::SetItemCount(int nItems) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems)));
}

BOOL CListCtrl::SetItemCountEx(int nItems, DWORD dwFlags) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems), dwFlags));
}

BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

BOOL CListCtrl::DeleteItem(int nItem) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

int CListCtrl::InsertItem(const LVITEMW* pItem) {
    if (m_hWnd == nullptr) {
        return -1;
    }
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCWSTR pszItem) {
    return InsertItem(LVIF_TEXT, nItem, pszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCWSTR pszItem, UINT nState, UINT nStateMask,
                          int nImage, LPARAM lParam) {
    LVITEMW item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(pszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMNW* pColumn) {
    if (m_hWnd == nullptr) {
        return -1;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol),
                                        reinterpret_cast<LPARAM>(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCWSTR pszColumnHeading, int nFormat, int nWidth,
                            int nSubItem) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPWSTR>(pszColumnHeading);
    // A width or subitem of -1 leaves that field out of the mask, so the control keeps its own
    // default for it.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), cx));
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    if (m_hWnd == nullptr) {
        return -1;
    }
    // The index goes through LONG_PTR so that -1, which asks for the first match from the top, is
    // sign-extended into the WPARAM.
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)), nFlags));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    // With nItem -1 the control applies the state to every item; the sign-extending cast keeps
    // that value intact.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE,
                                         static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)),
                                         reinterpret_cast<LPARAM>(&item)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}

int CListCtrl::GetTopIndex() const {
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT pRect, UINT nCode) const {
    if (pRect == nullptr) {
        return FALSE;
    }
    // On input the rectangle's left field carries which part of the item to measure (an LVIR_
    // code); the control overwrites it with the result.
    pRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(
        SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pRect)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // Asked with a buffer that doubles while the answer fills it.
    constexpr size_t kMaxChars = 65'536;
    // Sizes run 256, 512 and so on up to 65,536: at most nine requests.
    for (size_t size = 256;; size *= 2) {
        std::wstring buffer(size, L'\0');
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = nItem;
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(size);
        SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)),
                    reinterpret_cast<LPARAM>(&item));
        // An answer that clears the pointer yields an empty string.
        if (item.pszText == nullptr) {
            return CString();
        }
        if (item.pszText != buffer.data()) {
            // The answer points at a string of its own instead of filling the buffer.
            return CString(std::wstring(item.pszText, wcsnlen(item.pszText, kMaxChars)));
        }
        // The terminator, not the result, says how much came: a handler may return anything.
        const size_t length = wcsnlen(buffer.data(), size);
        // A full buffer (length + 1 == size) may mean the text was cut, so the size doubles.
        // Example: 300 characters fill the 256-unit buffer with 255, then at 512 the length 300
        // gives 301 < 512 and the text returns. At 65,536 the text is cut to 65,535 characters.
        if (length + 1 < size || size >= kMaxChars) {
            buffer.resize(std::min(length, size - 1));
            return CString(std::move(buffer));
        }
    }
}

// Draws nothing: an owner-drawn list overrides this to paint each item from the reflected
// WM_DRAWITEM.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // A zero lParam carries no DRAWITEMSTRUCT, so it falls through to the base class like any
    // other message.
    if (message == WM_DRAWITEM && lParam != 0) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        // TRUE reports the message as handled; pResult may be null, and then nothing is written.
        if (pResult != nullptr) {
            *pResult = TRUE;
        }
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
