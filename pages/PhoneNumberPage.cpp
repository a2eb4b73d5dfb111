/*
 * Runs the phone number page. The constructor starts the typing-delay agent, OnOK feeds it the
 * search box's text, and the agent calls Search. Search builds the number index on first use and
 * lets LookUpPhoneNumber fill the rows and the status text. PaintRow draws each row on two lines,
 * the title and code and then either the country's times or a grey detail, and RowText gives the
 * same content as one comma-joined string. A minute timer is set on init and on activation and
 * killed on deactivation; each tick repaints the list so the times of rows abroad move on.
 */
#include "PhoneNumberPage.h"

#include "ISDCodePage.h"
#include "lookup/SearchText.h"
#include "lookup/STDRules.h"
#include "lookup/TimeTexts.h"
#include "SharedResources.h"

#include "data/CountryZones.h"
#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CPhoneNumberPage, COrloPage)
ON_EN_CHANGE(IDC_SEARCH_TEXT, &CPhoneNumberPage::OnSearchTextChange)
ON_WM_TIMER()
END_MESSAGE_MAP()

CPhoneNumberPage::CPhoneNumberPage() : COrloPage(IDD_PHONE_NUMBER_PAGE) {
    // The agent gets the page and the list it fills; the destructor stops it again.
    m_Agent.Start(this, &m_List);
    m_nListCtrlId = IDC_CODE_LIST;
    // Two lines fit in 45 pixels: PaintRow starts the second one 20 pixels below the row's top.
    m_nRowHeight = 45;
}

CPhoneNumberPage::~CPhoneNumberPage() {
    m_Agent.Stop();
}

void CPhoneNumberPage::DoDataExchange(CDataExchange* pDX) {
    COrloPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEARCH_TEXT, m_SearchBox);
    DDX_Control(pDX, IDC_CODE_LIST, m_List);
    DDX_Control(pDX, IDC_STATUS, m_StatusLabel);
}

BOOL CPhoneNumberPage::OnInitDialog() {
    COrloPage::OnInitDialog();
    // The resizer takes the page first, because the anchors below are set on its panels.
    m_Resizer.Hook(this);
    // The status label and the examples widen with the page.
    m_Resizer.SetAnchors({{IDC_CODE_LIST, ANCHOR_ALL},
                          {IDC_STATUS, ANCHOR_LEFT | ANCHOR_TOP | ANCHOR_RIGHT},
                          {IDC_NUMBER_FORMS, ANCHOR_LEFT | ANCHOR_BOTTOM | ANCHOR_RIGHT}});
    m_List.m_pPage = this;
    m_List.m_pfnPaintRow = &CPhoneNumberPage::PaintRow;
    // One column as wide as the ISD page's rows, so the country times drawn by that page's painter
    // have the same room here.
    m_List.InsertColumn(0, L"Number", LVCFMT_LEFT, CISDCodePage::kRowWidth, -1);
    m_textColours[IDC_STATUS] = RGB(94, 38, 5);
    m_textColours[IDC_NUMBER_FORMS] = RGB(101, 115, 131);
    m_StatusLabel.SetWindowText(L"");
    // The first tick lands on the next full minute rather than a minute from now.
    ScheduleMinuteTick();
    return TRUE;
}

BOOL CPhoneNumberPage::OnSetActive() {
    // The rows' times stood still while the page was hidden.
    ScheduleMinuteTick();
    m_List.Invalidate(TRUE);
    return COrloPage::OnSetActive();
}

BOOL CPhoneNumberPage::OnKillActive() {
    KillTimer(kMinuteTimerId);
    return COrloPage::OnKillActive();
}

// The delay runs to the next full minute of UTC, which is also the full minute of every
// whole-minute offset. For example, at 42 seconds past, the delay is (60 − 42) × 1000 = 18000 ms.
// wMilliseconds is ignored, so the tick comes up to a second after the minute turns.
void CPhoneNumberPage::ScheduleMinuteTick() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    SetTimer(kMinuteTimerId, (60u - now.wSecond) * 1000u);
}

void CPhoneNumberPage::OnTimer(UINT_PTR nIDEvent) {
    // The base class sees every timer id; only the minute tick is handled here.
    COrloPage::OnTimer(nIDEvent);
    if (nIDEvent == kMinuteTimerId) {
        // The one-shot delay is killed and measured afresh from the clock, so each tick stays on
        // the minute instead of drifting as a fixed 60-second period would.
        KillTimer(kMinuteTimerId);
        ScheduleMinuteTick();
        m_List.Invalidate(TRUE);
    }
}

void CPhoneNumberPage::OnOK() {
    // Reads the whole box, trims nothing and passes it on; the agent decides when the search runs.
    CString text;
    m_SearchBox.GetWindowText(text);
    m_Agent.Feed(text);
}

void CPhoneNumberPage::Search(const CString& text, std::vector<PhoneNumberInfo>& results) {
    // emplace runs only on the first search; later searches reuse the same index.
    if (!m_NumberIndex) {
        m_NumberIndex.emplace(ProgramNumberStores());
    }
    const PhoneNumberLookup lookup = LookUpPhoneNumber(text, *m_NumberIndex, results);
    // The status is written whether or not rows were found, so it also carries the reason for an
    // empty list.
    m_StatusLabel.SetWindowText(lookup.status);
}

// Draws a bold first line with the title up to the code column and the code at x + 280. The second
// line, 20 pixels down, is either the country times or a grey detail in the normal font. The font
// that was selected on entry is put back at the end.
void CPhoneNumberPage::PaintRow(List::RowPaintInfo* pInfo) {
    LPDRAWITEMSTRUCT pDIS = pInfo->pDIS;
    PaintRowBackground(pDIS);
    CDC* pDC = CDC::FromHandle(pDIS->hDC);
    const PhoneNumberInfo& record = pInfo->record;
    const CRect row(pDIS->rcItem);
    constexpr UINT kFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;
    pDC->SetBkMode(TRANSPARENT);
    const HFONT hOldFont = pDC->SelectObject(&g_BoldFont);

    constexpr LONG kCodeColumn = 280;
    CRect line(row.left, row.top + 5, row.right, row.bottom - 1);
    // A long name ends with an ellipsis before the code column.
    const CRect name(line.left, line.top, line.left + kCodeColumn - kRowColumnGap, line.bottom);
    DrawRowText(pDC, *pDIS, RowTitle(record), name, kFormat | DT_END_ELLIPSIS, RGB(48, 99, 165));
    line.left += kCodeColumn;
    DrawRowText(pDC, *pDIS, CodeColumnText(record), line, kFormat, RGB(153, 0, 153));

    const CRect second(row.left, row.top + 20, row.right, row.bottom);
    if (record.Kind == PhoneNumberKind::Abroad) {
        CISDCodePage::PaintCountryTimes(pDC, *pDIS, second, PhoneNumberClockNow(record));
    } else {
        pDC->SelectObject(&g_NormalFont);
        DrawRowText(pDC, *pDIS, RowDetail(record), second, kFormat, RGB(145, 145, 145));
    }
    pDC->SelectObject(hOldFont);
}

CString CPhoneNumberPage::RowTitle(const PhoneNumberInfo& record) {
    CString title;
    switch (record.Kind) {
    // Every kind other than the three named ones, Abroad among them, takes its title from
    // PhoneNumberPlaceName.
    case PhoneNumberKind::IndianLandline:
        title = PlaceTitle(record.Place, g_PlacesToday);
        break;
    case PhoneNumberKind::IndianMobile:
        title = L"Indian mobile number";
        break;
    case PhoneNumberKind::IndianSpecial:
        // Any SpecialKind other than "emergency" or "helpline" reads "Number series".
        title = record.SpecialKind == L"emergency"
                    ? L"Emergency number"
                    : (record.SpecialKind == L"helpline" ? L"Helpline" : L"Number series");
        break;
    default:
        title = PhoneNumberPlaceName(record);
        break;
    }
    // MakeUpper changes title in place and returns it, so "Helpline" comes back as "HELPLINE".
    return title.MakeUpper();
}

CString CPhoneNumberPage::RowDetail(const PhoneNumberInfo& record) {
    // Only rows other than Abroad reach this from PaintRow and RowText, so the last line serves
    // mobiles.
    if (record.Kind == PhoneNumberKind::IndianLandline) {
        return NamePlaceToday(record.Place, g_PlacesToday).state;
    }
    if (record.Kind == PhoneNumberKind::IndianSpecial) {
        return record.Meaning;
    }
    return L"Mobile numbers belong to no place.";
}

// Example: a mobile row shows its Number in the code column, while a landline shows its Code.
CString CPhoneNumberPage::CodeColumnText(const PhoneNumberInfo& record) {
    // A mobile has no code, and a special number is its own.
    return record.Kind == PhoneNumberKind::IndianMobile ||
                   record.Kind == PhoneNumberKind::IndianSpecial
               ? record.Number
               : record.Code;
}

CString CPhoneNumberPage::CodeText(const PhoneNumberInfo& record) const {
    // Code is returned as stored for every kind, with no "0" added, unlike the STD page's
    // CodeText.
    return record.Code;
}

CString CPhoneNumberPage::RowText(const PhoneNumberInfo& record) const {
    // JoinNonEmpty drops empty parts, so an empty times text leaves just "TITLE, code".
    if (record.Kind == PhoneNumberKind::Abroad) {
        return JoinNonEmpty({RowTitle(record), record.Code,
                             CISDCodePage::CountryTimesText(PhoneNumberClockNow(record))});
    }
    return JoinNonEmpty({RowTitle(record), CodeColumnText(record), RowDetail(record)});
}
