/*
 * Fills the About dialog when it opens and answers clicks on its mail and web links. OnInitDialog
 * makes the title font, reads the program's version into m_VersionMajor and m_VersionMinor, then
 * sets the labels, caption and icon and hooks the resizer. The mail link's subject reuses those
 * two numbers, so it shows 0.0 when no version has been read.
 */
#include "AboutDialog.h"

#include "ProgramVersion.h"

#include "platform/Controls.h"
#include "platform/Resources.h"
#include "platform/Shell.h"
#include "res/ProductSettings.h"
#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
ON_NOTIFY(NM_CLICK, IDC_MAIL_LINK, &CAboutDialog::OnMailLinkClick)
ON_NOTIFY(NM_CLICK, IDC_WEB_LINK, &CAboutDialog::OnWebLinkClick)
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(CWnd* pParent) : CDialog(IDD_ABOUT, pParent) {}

BOOL CAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // A new font at every opening; the one of an earlier opening goes first.
    m_TitleFont.DeleteObject();
    // The CFont holds this handle from here on, which is why the DeleteObject above can free it at
    // the next opening.
    m_TitleFont.Attach(CreateFontW(13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                   L"Tahoma"));
    SendDlgItemMessage(IDC_PRODUCT_NAME, WM_SETFONT,
                       reinterpret_cast<WPARAM>(m_TitleFont.GetSafeHandle()), TRUE);
    CString title = m_ProductName;
    if (const std::optional<ProgramVersion> version = ReadProgramVersion()) {
        m_VersionMajor = version->major;
        m_VersionMinor = version->minor;
        // For version 2.5 the label reads the product name, a blank, then "2.5".
        title.Format(L"%s %d.%d", m_ProductName.GetString(), m_VersionMajor, m_VersionMinor);
        // Heard, the bare number would not say what it is.
        CString spoken;
        spoken.Format(L"%s version %d.%d", m_ProductName.GetString(), m_VersionMajor,
                      m_VersionMinor);
        SetWindowAccessibleName(GetDlgItem(IDC_PRODUCT_NAME)->m_hWnd, spoken);
    }
    // When the version cannot be read, the label is the bare product name.
    SetDlgItemText(IDC_PRODUCT_NAME, title);
    SetDlgItemText(IDC_DESCRIPTION, m_Description);
    SetWindowText(L"About: " + m_ProductName);
    SendDlgItemMessage(IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon));
    m_Resizer.Hook(this);
    m_Resizer.SetAnchors({{IDOK, ANCHOR_RIGHT | ANCHOR_BOTTOM}});
    m_Resizer.FitToWorkArea();
    return TRUE;
}

void CAboutDialog::OnMailLinkClick(NMHDR*, LRESULT*) {
    CString subject;
    subject.Format(L"Suggestion/Bug report for %s [ver: %d.%d]", m_ProductName.GetString(),
                   m_VersionMajor, m_VersionMinor);
    OpenAddress(m_hWnd, MakeMailtoUrl(TELVORIA_SUPPORT_EMAIL, subject));
}

void CAboutDialog::OnWebLinkClick(NMHDR*, LRESULT*) {
    OpenAddress(m_hWnd, TELVORIA_WEBSITE);
}
