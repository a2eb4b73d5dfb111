#include "ISDCodePage.h"

#include "PageLayout.h"
#include "SharedResources.h"

#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CISDCodePage, COrloPage)
ON_EN_CHANGE(IDC_SEARCH_TEXT, &CISDCodePage::OnSearchTextChange)
ON_WM_TIMER()
END_MESSAGE_MAP()

CISDCodePage::CISDCodePage() : COrloPage(IDD_ISD_PAGE) {
    m_Agent.Start(this, &m_List);
    m_nListCtrlId = IDC_CODE_LIST;
    m_nRowHeight = 45;
}

CISDCodePage::~CISDCodePage() {
    m_Agent.Stop();
}

void CISDCodePage::DoDataExchange(CDataExchange* pDX) {
    COrloPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CODE_LIST, m_List);
    DDX_Control(pDX, IDC_SEARCH_TEXT, m_SearchBox);
    DDX_Control(pDX, IDC_STATUS, m_StatusLabel);
    DDX_Control(pDX, IDC_LOCAL_TIME, m_LocalTimeLabel);
}

BOOL CISDCodePage::OnInitDialog() {
    COrloPage::OnInitDialog();
    m_Resizer.Hook(this);
    AnchorStatusLabel(m_Resizer);
    m_Resizer.SetAnchors({{IDC_CODE_LIST, ANCHOR_ALL},
                          {IDC_LOCAL_TIME, ANCHOR_BOTTOM},
                          {IDC_LOCAL_TIME_PROMPT, ANCHOR_BOTTOM},
                          {IDC_TIME_NOTE, ANCHOR_LEFT | ANCHOR_BOTTOM | ANCHOR_RIGHT}});
    m_List.m_pPage = this;
    m_List.m_pfnPaintRow = &CISDCodePage::PaintRow;
    m_List.InsertColumn(0, L"Location", LVCFMT_LEFT, kRowWidth, -1);
    m_textColours[IDC_STATUS] = RGB(94, 38, 5);
    m_textColours[IDC_LOCAL_TIME] = RGB(102, 0, 255);
    m_textColours[IDC_TIME_NOTE] = RGB(101, 115, 131);
    StartClock();
    return TRUE;
}

BOOL CISDCodePage::OnSetActive() {
    // The label may have stood still while the page was hidden.
    StartClock();
    return COrloPage::OnSetActive();
}

BOOL CISDCodePage::OnKillActive() {
    // A hidden page's clock would only wake the program.
    KillTimer(kAlignTimerId);
    KillTimer(kMinuteTimerId);
    return COrloPage::OnKillActive();
}

void CISDCodePage::StartClock() {
    const SYSTEMTIME now = ShowLocalTime();
    if (now.wSecond == 0) {
        KillTimer(kAlignTimerId);
        SetTimer(kMinuteTimerId, kMinuteMs);
    } else {
        KillTimer(kMinuteTimerId);
        AlignToMinute(now.wSecond);
    }
}

void CISDCodePage::OnTimer(UINT_PTR nIDEvent) {
    COrloPage::OnTimer(nIDEvent);
    if (nIDEvent == kAlignTimerId) {
        KillTimer(kAlignTimerId);
        SetTimer(kMinuteTimerId, kMinuteMs);
    }
    const SYSTEMTIME now = ShowLocalTime();
    // A minute tick off the full minute (the timer drifted, or the machine slept) would keep
    // the label a minute behind for up to a minute: align again.
    if (nIDEvent == kMinuteTimerId && now.wSecond != 0) {
        KillTimer(kMinuteTimerId);
        AlignToMinute(now.wSecond);
    }
    // Every visible row shows its country's time: repaint them, without searching again.
    m_List.Invalidate(TRUE);
}

SYSTEMTIME CISDCodePage::ShowLocalTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    m_LocalTimeLabel.SetWindowText(FormatTimeText(now));
    return now;
}

void CISDCodePage::AlignToMinute(WORD wSecond) {
    // The milliseconds of the reading are left out, as the label shows no seconds.
    SetTimer(kAlignTimerId, (60u - wSecond) * 1000u);
}

CString CISDCodePage::FormatTimeText(const SYSTEMTIME& time) {
    return ::FormatTimeText(time, g_DayNames, g_MonthNames);
}

void CISDCodePage::OnOK() {
    CString text;
    m_SearchBox.GetWindowText(text);
    m_Agent.Feed(text);
}

void CISDCodePage::Search(const CString& text, std::vector<CodeInfoISD>& results) {
    // The window's start-up fills the stores in a task of its own.
    WaitForCodeTables();
    const SearchOutcome prepared = PrepareISDSearchKey(text);
    switch (prepared.kind) {
    case SearchTextKind::Empty:
        // The status label keeps the count of the last search that walked the store.
        m_matchText.Empty();
        return;
    case SearchTextKind::Mixed:
        // The list goes empty, so a count of the last search would tell otherwise.
        m_StatusLabel.SetWindowText(MIXED_TEXT_MESSAGE);
        return;
    case SearchTextKind::Digits:
        m_pfnMatch = &CISDCodePage::MatchCode;
        break;
    case SearchTextKind::Dialled:
        m_pfnMatch = &CISDCodePage::MatchDialled;
        break;
    case SearchTextKind::Name:
        m_pfnMatch = &CISDCodePage::MatchName;
        break;
    }
    m_matchText = prepared.key;
    const auto matches = [this](const CodeInfoISD& record) { return (this->*m_pfnMatch)(record); };
    // The regions the table lacks follow its rows.
    const int count = AppendMatching(g_CodeTables.ISDCodes, matches, results) +
                      AppendMatching(ProgramCountryStores().added.Countries, matches, results);
    m_StatusLabel.SetWindowText(MatchCountText(count));
}

bool CISDCodePage::MatchCode(const CodeInfoISD& record) {
    return CountryCodeMatches(FindCountryRow(record, ProgramCountryStores()), m_matchText,
                              ProgramCountryStores());
}

bool CISDCodePage::MatchDialled(const CodeInfoISD& record) {
    return CountryDialledMatches(FindCountryRow(record, ProgramCountryStores()), m_matchText,
                                 ProgramCountryStores());
}

const CountryZoneInfo* CISDCodePage::ZoneOf(const CodeInfoISD& record) {
    return FindCountryRow(record, ProgramCountryStores()).zone;
}

bool CISDCodePage::MatchName(const CodeInfoISD& record) {
    return CountryNameMatches(FindCountryRow(record, ProgramCountryStores()), m_matchText,
                              ProgramCountryStores());
}

void CISDCodePage::PaintRow(List::RowPaintInfo* pInfo) {
    LPDRAWITEMSTRUCT pDIS = pInfo->pDIS;
    PaintRowBackground(pDIS);
    CDC* pDC = CDC::FromHandle(pDIS->hDC);
    const CodeInfoISD& record = pInfo->record;
    const CRect row(pDIS->rcItem);
    constexpr UINT kFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;
    constexpr LONG kCodeColumn = 280;
    pDC->SetBkMode(TRANSPARENT);
    const HFONT hOldFont = pDC->SelectObject(&g_BoldFont);

    CRect line(row.left, row.top + 5, row.right, row.bottom - 1);
    CString country = record.Country;
    // A long name ends with an ellipsis before the code column.
    CRect name(line.left, line.top, line.left + kCodeColumn - kRowColumnGap, line.bottom);
    DrawRowText(pDC, *pDIS, country.MakeUpper(), name, kFormat | DT_END_ELLIPSIS, RGB(48, 99, 165));
    const CountryZoneInfo* pZone = ZoneOf(record);
    line.left += kCodeColumn;
    DrawRowText(pDC, *pDIS, DialledCodeText(record, pZone), line, kFormat, RGB(153, 0, 153));
    // Not stored: the time moves on between two paints of the same row.
    PaintCountryTimes(pDC, *pDIS, CRect(row.left, row.top + 20, row.right, row.bottom),
                      CountryClockNow(record, pZone));
    pDC->SelectObject(hOldFont);
}

void CISDCodePage::PaintCountryTimes(CDC* pDC, const DRAWITEMSTRUCT& dis, CRect rect,
                                     const CountryClock& clock) {
    constexpr UINT kFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;
    pDC->SelectObject(&g_NormalFont);
    const CString standard = FormatTimeText(clock.standardTime);
    DrawRowText(pDC, dis, standard, rect, kFormat, RGB(145, 145, 145));
    const CString clockText = ClockTimeText(clock, g_DayNames);
    if (clockText.IsEmpty()) {
        return;
    }
    // The clocks there, after the standard time, set apart by a gap and a colour of their own.
    CRect measured(rect);
    pDC->DrawText(standard, measured, kFormat | DT_CALCRECT);
    rect.left = measured.right + kClockTimeGap;
    DrawRowText(pDC, dis, clockText, rect, kFormat, kClockTimeColour);
}

CString CISDCodePage::CountryTimesText(const CountryClock& clock) {
    // Each time one piece in the row, however the locale writes its names.
    return JoinNonEmpty({IsolatedIfRightToLeft(FormatTimeText(clock.standardTime)),
                         IsolatedIfRightToLeft(ClockTimeText(clock, g_DayNames))});
}

CString CISDCodePage::CodeText(const CodeInfoISD& record) const {
    return DialledCodeText(record, ZoneOf(record));
}

CString CISDCodePage::RowText(const CodeInfoISD& record) const {
    CString country = record.Country;
    const CountryZoneInfo* pZone = ZoneOf(record);
    return JoinNonEmpty({country.MakeUpper(), DialledCodeText(record, pZone),
                         CountryTimesText(CountryClockNow(record, pZone))});
}
