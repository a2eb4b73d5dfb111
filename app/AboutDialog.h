#pragma once
// The About dialog: the program's icon, name and version, a line on what it does, and links to
// write to the maker and to visit the maker's site.

#include "platform/Dialog.h"
#include "platform/Font.h"

class CAboutDialog : public CDialog {
public:
    explicit CAboutDialog(CWnd* pParent);

    // Set by the opener before DoModal.
    CString m_ProductName;
    CString m_Description;
    // Read from the program's version information when the dialog opens.
    BYTE m_VersionMajor = 0;
    BYTE m_VersionMinor = 0;
    HICON m_hIcon = nullptr;
    CFont m_TitleFont;

protected:
    BOOL OnInitDialog() override;
    void OnMailLinkClick(NMHDR* pHeader, LRESULT* pResult);
    void OnWebLinkClick(NMHDR* pHeader, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
