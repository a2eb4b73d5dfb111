#pragma once
// Dialogs built from templates: CDialog (modal or not) and CPropertyPage (a child dialog), and
// the data exchange that binds control windows to member objects.
//
// Building a dialog: its template, made into an extended template in memory, goes to
// CreateDialogIndirectParamW with the class library's dialog procedure. The window is bound to
// its object as it is made, before its first message (CWndCreationScope), so the message map
// sees every message, WM_SIZE and the WM_MEASUREITEM of its owner-drawn lists included. The dialog
// gets its font (WM_SETFONT), then each control of the template, each control the same font, then
// WM_INITDIALOG (CDialog: OnInitDialog, whose UpdateData(FALSE) runs DoDataExchange).

#include "DialogTemplate.h"
#include "Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// Binds control nIDC of the dialog to rControl the first time; a control that does not exist,
// or is bound already, leaves rControl without a window.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Shows the dialog over its parent and runs a nested event loop until EndDialog. Returns
    // the EndDialog code; -1 when the dialog cannot be built (no template, a control class
    // that does not exist, a thread other than the interface thread) or is destroyed unended.
    virtual INT_PTR DoModal();
    // Builds the dialog and returns: a child of pParentWnd when the template says WS_CHILD
    // (a property page always is one), otherwise a window of its own, shown if WS_VISIBLE.
    BOOL Create(CWnd* pParentWnd = nullptr);
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends DoModal with nResult; a dialog that is not modal is hidden.
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void MapDialogRect(LPRECT pRect) const;
    // The constructor's template, or the program's template of that number; null when none.
    const DialogTemplate* GetTemplate() const;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // The style the window is built with, from the template's.
    virtual DWORD WindowStyle(DWORD templateStyle, bool bHasParent) const;
    void PostNcDestroy() override;
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    UINT m_nIDTemplate = 0;
    const DialogTemplate* m_pTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

private:
    BOOL CreateWith(const DialogTemplate* pTemplate, CWnd* pParentWnd);
    // The dialog window, bound to this object, with dwStyle for the template's style; null when
    // it cannot be made.
    HWND CreateFromTemplate(const DialogTemplate& dialogTemplate, DWORD dwStyle, HWND hParent);

    INT_PTR m_nModalResult = -1;
    bool m_bEnded = false;
    HWND m_hModalDlg = nullptr; // while DoModal runs its loop
};

// A page: a child dialog from its template, whose caption is the page's title. OK and Cancel
// belong to whatever holds the pages, so the page's own do nothing.
class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(const DialogTemplate& dialogTemplate);

    CString GetCaption() const;
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}

protected:
    DWORD WindowStyle(DWORD templateStyle, bool bHasParent) const override;
};
