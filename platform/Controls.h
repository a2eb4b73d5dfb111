#pragma once
// The controls' window objects: each wraps the messages of its control class. A control sends
// its notifications to its parent: EN_CHANGE, BN_CLICKED and CBN_SELCHANGE as WM_COMMAND,
// NM_CLICK of a link as WM_NOTIFY with an NMLINK.

#include "Wnd.h"

// Static text, or an icon with SS_ICON. It asks its parent for its text colour with
// WM_CTLCOLORSTATIC each time it paints.
class CStatic : public CWnd {
public:
    BOOL Create(LPCWSTR pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xFFFF);
    // Returns the icon shown before.
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
};

// A one-line edit box. Its text changing, by the user or by WM_SETTEXT, sends EN_CHANGE.
class CEdit : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // 0 lifts the limit.
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
    UINT GetLimitText() const;
    // (0, -1) selects all; a start of -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCWSTR pszNewText, BOOL bCanUndo = FALSE);
};

// A push button or, with BS_AUTOCHECKBOX or BS_CHECKBOX, a check box. A click sends BN_CLICKED.
class CButton : public CWnd {
public:
    BOOL Create(LPCWSTR pszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const;
    void SetCheck(int nCheck);
};

// A drop-down list. The user choosing an item sends CBN_SELCHANGE; the program's calls do not.
class CComboBox : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(LPCWSTR pszString);
    int InsertString(int nIndex, LPCWSTR pszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    // -1 clears the selection; an index out of range gives CB_ERR.
    int SetCurSel(int nSelect);
    int GetCurSel() const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int GetLBTextLen(int nIndex) const;
    void GetLBText(int nIndex, CString& rString) const;
};

// A SysLink: text with <a>...</a> links (with optional href="..." and id="..."). Clicking a
// link, or Enter or Space while it has the focus, sends NM_CLICK with the link's NMLINK.
class CLinkCtrl : public CWnd {
public:
    BOOL Create(LPCWSTR pszLinkMarkup, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};
