// The test page of every control kind, shared by the window layer's tests on both platforms.

#include "WindowTestSupport.h"

// Records each owner-draw call; the flag notes whether the device context reported a usable text
// colour (anything but CLR_INVALID).
void CRecordingList::DrawItem(LPDRAWITEMSTRUCT p) {
    draws.push_back({p->CtlType, p->CtlID, p->itemID, p->itemState, p->hwndItem,
                     ::GetTextColor(p->hDC) != CLR_INVALID, CRect(p->rcItem)});
}

// Each notification handler appends one text line to events, so tests compare the exact order in
// which the page's controls reported.
BEGIN_MESSAGE_MAP(CTestPage, CPropertyPage)
ON_EN_CHANGE(kEditId, &CTestPage::OnSearchChange)
ON_CBN_SELCHANGE(kComboId, &CTestPage::OnComboChange)
ON_BN_CLICKED(kCheckId, &CTestPage::OnCheckClicked)
ON_NOTIFY(NM_CLICK, kLinkId, &CTestPage::OnLinkClick)
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CTestPage::DoDataExchange(CDataExchange* pDX) {
    // The base exchange runs first; DDX_Control then attaches each dialog control, by its ID, to
    // its member.
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kEditId, m_search);
    DDX_Control(pDX, kListId, m_list);
    DDX_Control(pDX, kStatusId, m_status);
    DDX_Control(pDX, kComboId, m_combo);
    DDX_Control(pDX, kCheckId, m_check);
    DDX_Control(pDX, kLinkId, m_link);
}

BOOL CTestPage::OnInitDialog() {
    // The base OnInitDialog runs the data exchange, so m_list is attached before InsertColumn uses
    // it, and "init" is logged before any later notification.
    CPropertyPage::OnInitDialog();
    events.push_back("init");
    m_list.InsertColumn(0, L"City", LVCFMT_LEFT, 320);
    return TRUE;
}

void CTestPage::OnSearchChange() {
    CString text;
    m_search.GetWindowText(text);
    events.push_back("EN_CHANGE " + Narrow(text));
}

void CTestPage::OnComboChange() {
    events.push_back("CBN_SELCHANGE " + std::to_string(m_combo.GetCurSel()));
}

void CTestPage::OnCheckClicked() {
    events.push_back("BN_CLICKED " + std::to_string(m_check.GetCheck()));
}

void CTestPage::OnLinkClick(NMHDR* pHeader, LRESULT*) {
    // A link control's NM_CLICK arrives as an NMLINK whose header is its first member, which makes
    // this cast valid.
    const auto* link = reinterpret_cast<const NMLINK*>(pHeader);
    events.push_back("NM_CLICK " + std::to_string(link->item.iLink) + " " +
                     Narrow(CString(link->item.szID)) + " " + Narrow(CString(link->item.szUrl)));
}

void CTestPage::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct) {
    // Only the list's request is counted and given m_nRowHeight; the base handler still runs
    // afterwards for every control.
    if (nIDCtl == kListId) {
        ++m_nMeasured;
        events.push_back("WM_MEASUREITEM");
        pMeasureItemStruct->itemHeight = static_cast<UINT>(m_nRowHeight);
    }
    CPropertyPage::OnMeasureItem(nIDCtl, pMeasureItemStruct);
}

HBRUSH CTestPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base brush is returned unchanged; only the status control's text colour is replaced.
    const HBRUSH brush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == kStatusId) {
        pDC->SetTextColor(m_statusColour);
    }
    return brush;
}
