/*
 * Runs the STD codes page. The agent is started in the constructor and stopped in the destructor,
 * and it calls Search with the text once typing pauses. Search waits for the code tables and
 * classifies the text with PrepareSearchKey. It then picks MatchCode or MatchName through
 * m_pfnMatch, lets AppendGroupedByCodeLength fill the rows, and writes a count and, for a name
 * that found nothing, a close name to the status label. PaintRow draws the upper-cased place, the
 * code with a 0 before it coloured by its length, and the state below; RowText and CodeText give
 * the same texts for reading out and copying.
 */
#include "STDCodePage.h"

#include "CodeBrowser.h"
#include "lookup/STDRules.h"
#include "PageLayout.h"
#include "platform/Resources.h"
#include "SharedResources.h"

#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CSTDCodePage, COrloPage)
ON_WM_QUERYDRAGICON()
ON_EN_CHANGE(IDC_SEARCH_TEXT, &CSTDCodePage::OnSearchTextChange)
ON_BN_CLICKED(IDC_BROWSE_CODES, &CSTDCodePage::OnBrowseCodes)
END_MESSAGE_MAP()

CSTDCodePage::CSTDCodePage()
    : COrloPage(IDD_STD_PAGE),
      m_hIcon(LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {
    m_Agent.Start(this, &m_List);
    m_nListCtrlId = IDC_CODE_LIST;
    // Two lines fit in 40 pixels: the second starts 20 pixels below the row's top.
    m_nRowHeight = 40;
}

CSTDCodePage::~CSTDCodePage() {
    m_Agent.Stop();
}

void CSTDCodePage::DoDataExchange(CDataExchange* pDX) {
    COrloPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEARCH_TEXT, m_SearchBox);
    DDX_Control(pDX, IDC_CODE_LIST, m_List);
    DDX_Control(pDX, IDC_STATUS, m_StatusLabel);
}

BOOL CSTDCodePage::OnInitDialog() {
    COrloPage::OnInitDialog();
    m_Resizer.Hook(this);
    AnchorStatusLabel(m_Resizer);
    // GetPanel may give null; a control it does not know is then left unanchored here.
    if (CPanel* pList = m_Resizer.GetPanel(IDC_CODE_LIST)) {
        pList->SetAnchor(ANCHOR_ALL);
    }
    if (CPanel* pBrowse = m_Resizer.GetPanel(IDC_BROWSE_CODES)) {
        // Only the bottom anchor: the browse button keeps its distance from the bottom edge as the
        // page grows.
        pBrowse->SetAnchor(ANCHOR_BOTTOM);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_List.m_pPage = this;
    m_List.m_pfnPaintRow = &CSTDCodePage::PaintRow;
    m_List.InsertColumn(0, L"City", LVCFMT_LEFT, 320, -1);
    m_StatusLabel.SetWindowText(L"");
    return TRUE;
}

HCURSOR CSTDCodePage::OnQueryDragIcon() {
    return m_hIcon;
}

void CSTDCodePage::OnBrowseCodes() {
    {
        CCodeBrowser browser;
        browser.DoModal();
    }
    m_SearchBox.SetFocus();
    m_SearchBox.SetSel(0, -1);
    m_SearchBox.SendMessage(EM_SCROLLCARET);
}

void CSTDCodePage::OnOK() {
    CString text;
    m_SearchBox.GetWindowText(text);
    m_Agent.Feed(text);
}

void CSTDCodePage::Search(const CString& text, std::vector<CodeInfoSTD>& results) {
    // The window's start-up fills the stores in a task of its own.
    WaitForCodeTables();
    const SearchOutcome prepared = PrepareSearchKey(text);
    switch (prepared.kind) {
    // An empty text clears the key and the label and leaves results empty.
    case SearchTextKind::Empty:
        m_matchText.Empty();
        m_StatusLabel.SetWindowText(L"");
        return;
    case SearchTextKind::Mixed:
    case SearchTextKind::Dialled: // not a kind this page's texts are given
        // Mixed text gives no rows, only the message.
        m_StatusLabel.SetWindowText(MIXED_TEXT_MESSAGE);
        return;
    // Digits become a number key, so "022" searches "22", matching codes stored without the 0 that
    // CodeText adds. No names-today places are added.
    case SearchTextKind::Digits:
        m_pfnMatch = &CSTDCodePage::MatchCode;
        m_namedToday.clear();
        break;
    case SearchTextKind::Name:
        m_pfnMatch = &CSTDCodePage::MatchName;
        // A name key is lower-cased; the places whose names today match it are added to the
        // matcher's finds.
        m_namedToday = PlacesNamedToday(prepared.key, g_CodeTables.STDCodes, g_PlacesToday);
        break;
    }
    // Set before the walk, because MatchCode and MatchName read m_matchText for each record.
    m_matchText = prepared.key;
    const int count = AppendGroupedByCodeLength(
        g_CodeTables.STDCodes,
        [this](const CodeInfoSTD& record) { return (this->*m_pfnMatch)(record); }, results,
        m_namedToday);
    // A name that finds nothing may be a misspelt one: the nearest name is offered, the rows
    // stay empty.
    const bool missedName = count == 0 && prepared.kind == SearchTextKind::Name;
    m_StatusLabel.SetWindowText(STDStatusText(
        count, missedName ? CloseName(text, g_CodeTables.STDCodes, g_PlacesToday) : CString()));
}

// A prefix test: the key "22" finds the codes "22" and "2214" alike.
bool CSTDCodePage::MatchCode(const CodeInfoSTD& record) {
    return CodeMatches(record.Code, m_matchText);
}

bool CSTDCodePage::MatchName(const CodeInfoSTD& record) {
    return NameMatches(record.City, m_matchText);
}

// Draws the upper-cased title in bold up to the code column and the "0"-prefixed code at x + 220,
// then the state in the normal font 20 pixels down. The entry font is restored at the end.
void CSTDCodePage::PaintRow(List::RowPaintInfo* pInfo) {
    LPDRAWITEMSTRUCT pDIS = pInfo->pDIS;
    PaintRowBackground(pDIS);
    CDC* pDC = CDC::FromHandle(pDIS->hDC);
    const CodeInfoSTD& record = pInfo->record;
    const CRect row(pDIS->rcItem);
    constexpr UINT kFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;
    constexpr LONG kCodeColumn = 220;
    pDC->SetBkMode(TRANSPARENT);
    const HFONT hOldFont = pDC->SelectObject(&g_BoldFont);

    CRect line(row.left, row.top + 5, row.right, row.bottom - 1);
    CString title = PlaceTitle(record, g_PlacesToday);
    // A long name ends with an ellipsis before the code column.
    CRect name(line.left, line.top, line.left + kCodeColumn - kRowColumnGap, line.bottom);
    DrawRowText(pDC, *pDIS, title.MakeUpper(), name, kFormat | DT_END_ELLIPSIS, RGB(48, 99, 165));
    line.left += kCodeColumn;
    // Shorter codes stand out: they belong to the larger exchanges.
    COLORREF codeColour = RGB(48, 99, 165);
    // Example: Code "22" is two characters long, so "022" is drawn in pure blue. A length outside
    // 2 to 4 keeps the title's colour.
    switch (record.Code.GetLength()) {
    case 2:
        codeColour = RGB(0, 0, 255);
        break;
    case 3:
        codeColour = RGB(153, 0, 153);
        break;
    case 4:
        codeColour = RGB(119, 136, 153);
        break;
    default:
        break;
    }
    // The code is shown as dialled within the country, with its leading 0.
    DrawRowText(pDC, *pDIS, L"0" + record.Code, line, kFormat, codeColour);
    CRect second(row.left, row.top + 20, row.right, row.bottom);
    pDC->SelectObject(&g_NormalFont);
    DrawRowText(pDC, *pDIS, NamePlaceToday(record, g_PlacesToday).state, second, kFormat,
                RGB(145, 145, 145));
    pDC->SelectObject(hOldFont);
}

CString CSTDCodePage::CodeText(const CodeInfoSTD& record) const {
    return L"0" + record.Code;
}

CString CSTDCodePage::RowText(const CodeInfoSTD& record) const {
    // The same three texts as the row draws, upper-cased title first; empty parts are dropped.
    CString title = PlaceTitle(record, g_PlacesToday);
    return JoinNonEmpty(
        {title.MakeUpper(), L"0" + record.Code, NamePlaceToday(record, g_PlacesToday).state});
}
