#include "OrloPropertySheet.h"

#include "AboutDialog.h"

#include "pages/SharedResources.h"
#include "platform/Resources.h"
#include "res/Resource.h"

namespace {

// WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, DS_SETFONT, DS_3DLOOK.
constexpr DWORD kSheetStyle = 0x90CC0044;
static_assert(kSheetStyle == (WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                              DS_SETFONT | DS_3DLOOK));

} // namespace

BEGIN_MESSAGE_MAP(COrloPropertySheet, CPropertySheet)
ON_WM_SIZE()
ON_COMMAND(IDOK, &COrloPropertySheet::OnCommandOK)
ON_NOTIFY(NM_CLICK, IDC_ABOUT_LINK, &COrloPropertySheet::OnAboutLinkClick)
END_MESSAGE_MAP()

COrloPropertySheet::COrloPropertySheet() : CPropertySheet(L"Telvoria", nullptr, 0) {
    // The pages search on Enter and never close: OK, Cancel, Help and Apply have no place.
    m_bStandardButtons = FALSE;
}

INT_PTR COrloPropertySheet::DoModal() {
    m_psh.dwFlags |= PSH_USECALLBACK;
    m_psh.pfnCallback = &COrloPropertySheet::PropSheetCallback;
    return CPropertySheet::DoModal();
}

int COrloPropertySheet::PropSheetCallback(HWND, UINT message, LPARAM lParam) {
    if (message == PSCB_PRECREATE && lParam != 0) {
        reinterpret_cast<LPDLGTEMPLATE>(lParam)->style |= kSheetStyle;
    }
    return 0;
}

BOOL COrloPropertySheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();

    CRect client;
    GetClientRect(client);
    m_AboutLink.Create(L"<a>About</a>", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       CRect(12, client.bottom - 25, 200, client.bottom - 10), this,
                       IDC_ABOUT_LINK);
    m_AboutLink.SetFont(&g_BoldFont, TRUE);
    m_Resizer.Hook(this);

    ModifyStyle(0, WS_MINIMIZEBOX | WS_MAXIMIZEBOX);

    const HWND hTabs = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    if (CPanel* pTabs = m_Resizer.GetPanel(UINT(::GetDlgCtrlID(hTabs)))) {
        pTabs->SetAnchor(ANCHOR_ALL);
    }
    if (CPanel* pLink = m_Resizer.GetPanel(IDC_ABOUT_LINK)) {
        pLink->SetAnchor(ANCHOR_LEFT | ANCHOR_BOTTOM);
    }
    if (CPanel* pGrip = m_Resizer.FindPanel(L"_resizeGrip"); pGrip && !pGrip->IsVisible()) {
        pGrip->SetVisible(TRUE);
        Invalidate(TRUE);
    }
    // Its first size where the screen has room for it, and no smaller than that: smaller, the
    // search box and the status label would overlap. On a small or scaled screen, the screen's
    // work area, the lists shrinking so that every control stays on the screen.
    m_Resizer.FitToWorkArea();
    return result;
}

void COrloPropertySheet::OnSize(UINT nType, int cx, int cy) {
    CPropertySheet::OnSize(nType, cx, cy);
    // The tab control has followed the new size; the page follows the tab control.
    if (CPropertyPage* pPage = GetActivePage()) {
        SetActivePage(pPage);
    }
}

void COrloPropertySheet::OnCommandOK() {
    if (CPropertyPage* pPage = GetActivePage()) {
        pPage->OnOK();
    }
}

void COrloPropertySheet::OnAboutLinkClick(NMHDR*, LRESULT*) {
    CAboutDialog about(this);
    about.m_ProductName = L"Telvoria";
    about.m_Description = L"Finds ISD codes, STD codes, Vehicle Codes.";
    about.m_hIcon = LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    about.DoModal();
}
