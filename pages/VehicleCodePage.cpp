/*
 * Lays out and fills the vehicle codes page. OnInitDialog hooks the resizer, anchors the list to
 * all sides and points the owner-drawn list at this page and its PaintRow. OnOK reads the search
 * box, collects each row the store walk yields, hands the rows to the list, then sets the status
 * label and m_matchText. PaintRow draws every row in bands with the shared fonts, and RowText and
 * CodeText give a row's text forms.
 */
#include "VehicleCodePage.h"

#include "lookup/VehicleRules.h"
#include "PageLayout.h"
#include "SharedResources.h"

#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CVehicleCodePage, COrloPage)
ON_EN_CHANGE(IDC_SEARCH_TEXT, &CVehicleCodePage::OnSearchTextChange)
END_MESSAGE_MAP()

CVehicleCodePage::CVehicleCodePage() : COrloPage(IDD_VEHICLE_PAGE) {
    m_nListCtrlId = IDC_CODE_LIST;
    // Tall enough for the bands PaintRow draws at 1, 20 and 34 pixels below the row's top.
    m_nRowHeight = 56;
}

void CVehicleCodePage::DoDataExchange(CDataExchange* pDX) {
    COrloPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEARCH_TEXT, m_SearchBox);
    DDX_Control(pDX, IDC_CODE_LIST, m_List);
    DDX_Control(pDX, IDC_STATUS, m_StatusLabel);
}

BOOL CVehicleCodePage::OnInitDialog() {
    COrloPage::OnInitDialog();
    m_Resizer.Hook(this);
    AnchorStatusLabel(m_Resizer);
    if (CPanel* pList = m_Resizer.GetPanel(IDC_CODE_LIST)) {
        pList->SetAnchor(ANCHOR_ALL);
    }
    m_List.m_pPage = this;
    m_List.m_pfnPaintRow = &CVehicleCodePage::PaintRow;
    // A single column gives each row its rectangle; PaintRow draws every part of the row within
    // it.
    m_List.InsertColumn(0, L"Dummy", LVCFMT_LEFT, 400, -1);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    return TRUE;
}

void CVehicleCodePage::OnOK() {
    CString text;
    m_SearchBox.GetWindowText(text);
    std::vector<VehicleCodeRow> rows;
    const VehicleSearch search = WalkVehicleSearch(
        text, ProgramVehicleStores(), [&](const VehicleCodeRow& row) { rows.push_back(row); });
    m_List.SetRecords(rows);
    // The list is set before this check, so an empty query still replaces the old rows, while the
    // status and the match text are cleared.
    if (search.query.empty) {
        m_matchText.Empty();
        m_StatusLabel.SetWindowText(L"");
        return;
    }
    m_matchText = search.query.text;
    m_StatusLabel.SetWindowText(VehicleStatusText(search));
}

void CVehicleCodePage::PaintRow(List::RowPaintInfo* pInfo) {
    LPDRAWITEMSTRUCT pDIS = pInfo->pDIS;
    PaintRowBackground(pDIS);
    CDC* pDC = CDC::FromHandle(pDIS->hDC);
    const VehicleCodeRow& record = pInfo->record;
    const CRect row(pDIS->rcItem);
    constexpr UINT kFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;
    pDC->SetBkMode(TRANSPARENT);

    CRect code(row.left, row.top + 1, row.right, row.bottom - 1);
    // Kept so the font the list had is selected again at the end, after three font changes.
    const HFONT hOldFont = pDC->SelectObject(&g_LargeFont);
    DrawRowText(pDC, *pDIS, record.Code, code, kFormat, RGB(156, 4, 16));

    pDC->SelectObject(&g_NormalFont);
    if (const CString remarkText = VehicleRemarkText(record); !remarkText.IsEmpty()) {
        // A fixed column of the list, whatever the length of the code.
        CRect remark(160, row.top + 3, row.right, row.bottom - 1);
        // A long remark ends with an ellipsis at the row's end.
        DrawRowText(pDC, *pDIS, L"[" + remarkText + L"]", remark, kFormat | DT_END_ELLIPSIS,
                    RGB(128, 74, 86));
    }

    // Still in the normal font selected above; the bold font is chosen only for the places band.
    CRect state(row.left, row.top + 34, row.right, row.bottom - 1);
    DrawRowText(pDC, *pDIS, VehicleRowStateText(record, ProgramVehicleStores().states), state,
                kFormat, RGB(145, 145, 145));

    CRect places(row.left, row.top + 20, row.right, row.bottom);
    pDC->SelectObject(&g_BoldFont);
    DrawRowText(pDC, *pDIS, JoinPlaces(record.Places), places, kFormat, RGB(48, 99, 165));
    pDC->SelectObject(hOldFont);
}

CString CVehicleCodePage::CodeText(const VehicleCodeRow& record) const {
    return record.Code;
}

CString CVehicleCodePage::RowText(const VehicleCodeRow& record) const {
    // Parts in display order: code, places, the remark trimmed and without PaintRow's brackets,
    // then the state.
    std::vector<CString> parts{record.Code};
    parts.insert(parts.end(), record.Places.begin(), record.Places.end());
    CString remark = VehicleRemarkText(record);
    // Trim changes the local copy and returns it, so the record's remark is untouched.
    parts.push_back(remark.Trim());
    parts.push_back(VehicleRowStateText(record, ProgramVehicleStores().states));
    return JoinNonEmpty(parts);
}
