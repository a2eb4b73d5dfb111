/*
 * Shows the STD codes in a virtual list that the user narrows by state, letter pair and code
 * length. The state box holds the states today, and FillLetterRanges turns its choice into
 * m_stateIndex. It then lists the letter pairs from BrowseLetterRanges and calls FillRows.
 * FillRows reads that index, the chosen pair and the three length flags, and keeps BrowseCodes'
 * rows as pointers in m_rows. The list then asks OnGetDispInfo for each cell's text, and
 * OnFindItem for the row a user's typing names.
 */
#include "CodeBrowser.h"

#include "lookup/BrowseRules.h"
#include "lookup/STDRules.h"

#include "res/Resource.h"

#include <algorithm>
#include <cwchar>

// A new state refills the letter pairs before the rows, since the pairs depend on the state; a new
// pair or a length box refills only the rows.
BEGIN_MESSAGE_MAP(CCodeBrowser, CDialog)
ON_CBN_SELCHANGE(IDC_STATE, &CCodeBrowser::FillLetterRanges)
ON_CBN_SELCHANGE(IDC_LETTER_RANGE, &CCodeBrowser::FillRows)
ON_BN_CLICKED(IDC_SHOW_2_DIGITS, &CCodeBrowser::OnShow2Clicked)
ON_BN_CLICKED(IDC_SHOW_3_DIGITS, &CCodeBrowser::OnShow3Clicked)
ON_BN_CLICKED(IDC_SHOW_4_DIGITS, &CCodeBrowser::OnShow4Clicked)
ON_NOTIFY(LVN_GETDISPINFO, IDC_BROWSER_LIST, &CCodeBrowser::OnGetDispInfo)
#ifdef _WIN32
ON_NOTIFY(LVN_ODFINDITEMW, IDC_BROWSER_LIST, &CCodeBrowser::OnFindItem)
#endif
END_MESSAGE_MAP()

CCodeBrowser::CCodeBrowser()
    : CDialog(IDD_CODE_BROWSER), m_pTables(&g_CodeTables), m_pToday(&g_PlacesToday) {
    // The window's start-up fills the stores in a task of its own.
    WaitForCodeTables();
}

void CCodeBrowser::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATE, m_StateBox);
    DDX_Control(pDX, IDC_LETTER_RANGE, m_LetterBox);
    DDX_Control(pDX, IDC_BROWSER_LIST, m_List);
    DDX_Control(pDX, IDC_FILTERED_COUNT, m_FilteredLabel);
}

BOOL CCodeBrowser::OnInitDialog() {
    CDialog::OnInitDialog();
    m_List.InsertColumn(0, L"City", LVCFMT_LEFT, 140);
    m_List.InsertColumn(1, L"STD Code", LVCFMT_RIGHT, 64);
    m_List.InsertColumn(2, L"State", LVCFMT_LEFT, 160);
    // A place's name cut in its cell shows whole as a tooltip.
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
#ifdef _WIN32
    // No label comes before the list, which Windows would name it by: it takes the caption, as
    // the layer over Qt names it.
    CString caption;
    GetWindowText(caption);
    SetWindowAccessibleName(m_List.m_hWnd, caption);
#endif
    // Item i + 1 stands for state i of the states today; each item's data is the number of its
    // places.
    m_StateBox.AddString(L"(All States)");
    // The "(All States)" item counts every row of the STD table.
    m_StateBox.SetItemData(0, m_pTables->STDCodes.size());
    for (const StateInfo& state : m_pToday->States) {
        const int item = m_StateBox.AddString(state.Name);
        // A negative place count shows as 0.
        m_StateBox.SetItemData(item, DWORD_PTR(std::max<int>(0, state.PlaceCount)));
    }
    m_StateBox.SetCurSel(0);
    // Checked to agree with m_show2, m_show3 and m_show4, which start true; the click handlers
    // read the boxes back into them.
    for (const int nId : {IDC_SHOW_2_DIGITS, IDC_SHOW_3_DIGITS, IDC_SHOW_4_DIGITS}) {
        CheckDlgButton(nId, BST_CHECKED);
    }
    // Each choice is followed by the count it leaves, read to a screen reader too.
    for (const int nId : {IDC_LOCATION_COUNT, IDC_FILTERED_COUNT}) {
        SetWindowLiveSetting(GetDlgItem(nId)->m_hWnd, LiveSetting_Polite);
    }
    // Fills the count label, the letter pairs and the rows for "(All States)".
    FillLetterRanges();
    m_Resizer.Hook(this);
    m_Resizer.SetAnchors({{IDC_BROWSER_LIST, ANCHOR_ALL},
                          {IDC_SHOW_2_DIGITS, ANCHOR_TOP | ANCHOR_RIGHT},
                          {IDC_SHOW_3_DIGITS, ANCHOR_TOP | ANCHOR_RIGHT},
                          {IDC_SHOW_4_DIGITS, ANCHOR_TOP | ANCHOR_RIGHT},
                          {IDCANCEL, ANCHOR_BOTTOM | ANCHOR_RIGHT}});
    m_Resizer.FitToWorkArea();
    return TRUE;
}

BrowseStores CCodeBrowser::Stores() const {
    return {m_pTables->STDCodes, m_pToday->PlaceStates};
}

void CCodeBrowser::FillLetterRanges() {
    // With nothing chosen, GetCurSel gives -1, which max turns into item 0, all states.
    const int selected = std::max(0, m_StateBox.GetCurSel());
    CString count;
    count.Format(L"%d  Locations", int(m_StateBox.GetItemData(selected)));
    SetDlgItemText(IDC_LOCATION_COUNT, count);

    m_LetterBox.ResetContent();
    m_LetterBox.AddString(L"(A-Z)");
    m_LetterBox.SetItemData(0, 0);
    // Item 0 gives -1, every state; item 3 gives state 2 of the states today.
    m_stateIndex = selected - 1;
    for (const wchar_t first : BrowseLetterRanges(Stores(), m_stateIndex)) {
        CString range;
        // A pair is shown by its first letter and the next, so 'A' reads "A-B".
        range.Format(L"%c-%c", first, wchar_t(first + 1));
        const int item = m_LetterBox.AddString(range);
        m_LetterBox.SetItemData(item, first);
    }
    m_LetterBox.SetCurSel(0);
    FillRows();
}

void CCodeBrowser::FillRows() {
    BrowseChoice choice;
    choice.stateIndex = m_stateIndex;
    const int letters = m_LetterBox.GetCurSel();
    // Item 0, "(A-Z)", gives letter 0, which leaves the rows unfiltered by letter.
    choice.firstLetter = letters > 0 ? wchar_t(m_LetterBox.GetItemData(letters)) : 0;
    choice.show2 = m_show2;
    choice.show3 = m_show3;
    choice.show4 = m_show4;
    BrowseRows browsed = BrowseCodes(Stores(), choice);
    m_rows = std::move(browsed.rows);
    // Only the count goes to the list; it asks for each visible cell's text later, from m_rows.
    m_List.SetItemCountEx(int(m_rows.size()), 0);
    if (browsed.filtered) {
        CString text;
        text.Format(L"%d filtered locations", int(m_rows.size()));
        m_FilteredLabel.SetWindowText(text);
        m_FilteredLabel.ShowWindow(SW_SHOW);
    } else {
        m_FilteredLabel.ShowWindow(SW_HIDE);
    }
    // Notifies whichever label now holds the count shown, the filtered one or the location count.
    const HWND hCount =
        browsed.filtered ? m_FilteredLabel.m_hWnd : GetDlgItem(IDC_LOCATION_COUNT)->m_hWnd;
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hCount, OBJID_CLIENT, CHILDID_SELF);
}

void CCodeBrowser::OnShow2Clicked() {
    m_show2 = IsDlgButtonChecked(IDC_SHOW_2_DIGITS) == BST_CHECKED;
    FillRows();
}

void CCodeBrowser::OnShow3Clicked() {
    m_show3 = IsDlgButtonChecked(IDC_SHOW_3_DIGITS) == BST_CHECKED;
    FillRows();
}

void CCodeBrowser::OnShow4Clicked() {
    m_show4 = IsDlgButtonChecked(IDC_SHOW_4_DIGITS) == BST_CHECKED;
    FillRows();
}

void CCodeBrowser::OnGetDispInfo(NMHDR* pHeader, LRESULT* pResult) {
    *pResult = 0;
    auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(pHeader);
    LVITEMW& item = pInfo->item;
    // Requests for other than text, or for a row m_rows no longer has, leave the buffer as it is.
    if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 || size_t(item.iItem) >= m_rows.size()) {
        return;
    }
    const CodeInfoSTD& record = *m_rows[size_t(item.iItem)];
    CString text;
    switch (item.iSubItem) {
    case 0:
        text = record.City;
        break;
    case 1:
        // As stored: the column's right alignment lines the codes up without the 0.
        text = record.Code;
        break;
    case 2:
        text = NamePlaceToday(record, *m_pToday).state;
        break;
    default:
        break;
    }
    // The text goes into the list's buffer of cchTextMax characters.
    CopyToBuffer(text.view(), item.pszText, item.cchTextMax);
}

#ifdef _WIN32
void CCodeBrowser::OnFindItem(NMHDR* pHeader, LRESULT* pResult) {
    *pResult = -1;
    const auto* pFind = reinterpret_cast<const NMLVFINDITEMW*>(pHeader);
    const LVFINDINFOW& find = pFind->lvfi;
    // A result of -1 tells the list that no row matches.
    if ((find.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || find.psz == nullptr || m_rows.empty()) {
        return;
    }
    const size_t length = wcslen(find.psz);
    const size_t count = m_rows.size();
    // A negative iStart counts from row 0, and one past the end counts from the end.
    const size_t start = std::min(size_t(std::max(0, pFind->iStart)), count);
    // Without LVFI_WRAP the search stops at the last row, so a start at the end finds nothing.
    // With it, every row is tried once: for 10 rows from row 7, rows 7 to 9, then 0 to 6.
    const size_t steps = (find.flags & LVFI_WRAP) != 0 ? count : count - start;
    for (size_t step = 0; step < steps; ++step) {
        const size_t i = (start + step) % count;
        const CString& city = m_rows[i]->City;
        // LVFI_PARTIAL compares the typed text with the city's beginning; otherwise the whole name
        // must be equal. Both ignore case.
        const bool match = (find.flags & LVFI_PARTIAL) != 0
                               ? size_t(city.GetLength()) >= length &&
                                     _wcsnicmp(city.GetString(), find.psz, length) == 0
                               : _wcsicmp(city.GetString(), find.psz) == 0;
        if (match) {
            *pResult = LRESULT(i);
            return;
        }
    }
}
#endif
