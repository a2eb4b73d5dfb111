/*
 * Each member forwards to its control through SendMessage and converts the result to the wrapper's
 * type; each Create passes its control's window class name to CWnd::Create. Indexes taken as int
 * are widened through LONG_PTR, so -1 keeps its sign in a WPARAM instead of becoming a large
 * positive value.
 */
#include "Controls.h"

BOOL CStatic::Create(LPCWSTR pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_STATICW, pszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(STM_GETICON));
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_EDITW, L"", dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetLimitText(UINT nMax) {
    SendMessage(EM_SETLIMITTEXT, nMax);
}

UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT));
}

// The start is sign-extended so -1 reaches the control as -1 and removes the selection; bNoScroll
// is not used.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<LONG_PTR>(nStartChar)), nEndChar);
}

// EM_GETSEL writes the start and end into the two DWORDs whose addresses it is given; they begin
// at 0, so a control that writes nothing gives (0, 0).
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

// bCanUndo goes in WPARAM and the text in LPARAM, as EM_REPLACESEL takes them.
void CEdit::ReplaceSel(LPCWSTR pszNewText, BOOL bCanUndo) {
    SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(pszNewText));
}

BOOL CButton::Create(LPCWSTR pszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    return CWnd::Create(WC_BUTTONW, pszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int nCheck) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_COMBOBOXW, L"", dwStyle, rect, pParentWnd, nID);
}

// Returns the new item's index, or a negative error code when the string could not be added.
int CComboBox::AddString(LPCWSTR pszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszString)));
}

// An index of -1 appends the string at the end of the list.
int CComboBox::InsertString(int nIndex, LPCWSTR pszString) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING,
                                        static_cast<WPARAM>(static_cast<LONG_PTR>(nIndex)),
                                        reinterpret_cast<LPARAM>(pszString)));
}

int CComboBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex));
}

void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

int CComboBox::SetCurSel(int nSelect) {
    return static_cast<int>(
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<LONG_PTR>(nSelect))));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA,
                                        static_cast<WPARAM>(static_cast<LONG_PTR>(nIndex)),
                                        static_cast<LPARAM>(dwItemData)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(
        SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(static_cast<LONG_PTR>(nIndex))));
}

int CComboBox::GetLBTextLen(int nIndex) const {
    return static_cast<int>(
        SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(static_cast<LONG_PTR>(nIndex))));
}

// The length excludes the terminating null, so the buffer gets one more character; for an item
// "abc", length 3 gives a buffer of 4, CB_GETLBTEXT copies 3, and the string is cut back to 3.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    const int length = GetLBTextLen(nIndex);
    // A bad index gives CB_ERR, which is negative; the string is emptied rather than left holding
    // its old text.
    if (length < 0) {
        rString.Empty();
        return;
    }
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                    reinterpret_cast<LPARAM>(buffer.data()));
    // A negative result from CB_GETLBTEXT leaves an empty string.
    buffer.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
    rString = CString(std::move(buffer));
}

// The markup given as the window text is what the control parses into its links.
BOOL CLinkCtrl::Create(LPCWSTR pszLinkMarkup, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID) {
    return CWnd::Create(WC_LINK, pszLinkMarkup, dwStyle, rect, pParentWnd, nID);
}
