#pragma once
// The About dialog: the program's icon, name and version, a line on what it does, and links to
// write to the maker and to visit the maker's site.

#include "platform/Dialog.h"
#include "platform/Font.h"

// After the class library's own headers: Qt's moc, which reads this header for a test, cannot
// parse the standard headers that the kit's would bring in first.
#include "layout/WndResizer.h"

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

private:
    // Keeps the dialog on a screen too small for it, OK in its corner.
    CWndResizer m_Resizer;
};
