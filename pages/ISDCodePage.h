#pragma once
// The ISD codes page: a country or an ISD code in, the matching countries out, each with its
// standard time now; under the list the computer's own local time, changed on the full minute.

#include "lookup/ISDRules.h"
#include "lookup/TimeTexts.h"

#include "agent/DelayAgent.h"
#include "data/CodeTables.h"
#include "data/CountryZones.h"
#include "layout/WndResizer.h"
#include "lists/OrloListCtrl.h"
#include "platform/Controls.h"
#include "platform/Time.h"

#include <vector>

class CISDCodePage : public COrloPage {
public:
    using List = COrloListCtrl<CISDCodePage, CodeInfoISD>;
    using Agent = DelayAgent<CISDCodePage, CodeInfoISD, List, CString>;

    // The one-shot timer that waits for the next full minute, and the one that follows it.
    static constexpr UINT_PTR kAlignTimerId = 17647;
    static constexpr UINT_PTR kMinuteTimerId = 19198;
    static constexpr UINT kMinuteMs = 60000;
    // The clock time there, where it differs from the standard time.
    static constexpr COLORREF kClockTimeColour = RGB(176, 72, 0);
    static constexpr int kClockTimeGap = 8;
    // The rows' width: the standard time and the clock time fit side by side.
    static constexpr int kRowWidth = 480;

    CISDCodePage();
    // Stops the agent before the list and the labels its search writes to go.
    ~CISDCodePage() override;

    // Hands the search box's text to the agent, which searches once typing pauses.
    void OnOK() override;
    // The agent's search, on the agent's thread: fills results (empty on entry) and, for a
    // text it can search, sets the status label.
    void Search(const CString& text, std::vector<CodeInfoISD>& results);
    bool MatchCode(const CodeInfoISD& record);
    bool MatchName(const CodeInfoISD& record);
    // A text beginning with "+", or "00" and a digit: a code as dialled begins with its digits.
    bool MatchDialled(const CodeInfoISD& record);
    void PaintRow(List::RowPaintInfo* pInfo);
    // The standard time in rect, and after it the clock time there when it differs. The phone
    // number page paints its countries alike.
    static void PaintCountryTimes(CDC* pDC, const DRAWITEMSTRUCT& dis, CRect rect,
                                  const CountryClock& clock);
    // The two times as one text, for reading out and copying; each isolated where the locale
    // writes its names right to left.
    static CString CountryTimesText(const CountryClock& clock);
    // The country's zone line; null when the zones table has none.
    static const CountryZoneInfo* ZoneOf(const CodeInfoISD& record);
    // What the row shows, as one text: read out to assistive technology, copied with Ctrl+C.
    CString RowText(const CodeInfoISD& record) const;
    // The code alone, as dialled: what the rows' Copy Code copies.
    CString CodeText(const CodeInfoISD& record) const;
    // "2:07 PM on Sun, 3 July 2011", in the user's day and month names.
    static CString FormatTimeText(const SYSTEMTIME& time);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The clock runs only while the page is shown.
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    // Shows the local time, and ticks again on the next full minute.
    void StartClock();
    // Shows the local time and returns the reading.
    SYSTEMTIME ShowLocalTime();
    // The timer that brings the next tick onto the next full minute.
    void AlignToMinute(WORD wSecond);

    CWndResizer m_Resizer;
    // Chosen by each search that walks the store; read by that search only.
    bool (CISDCodePage::*m_pfnMatch)(const CodeInfoISD&) = nullptr;
    CString m_matchText;

public:
    Agent m_Agent;
    List m_List;
    CEdit m_SearchBox;
    CStatic m_StatusLabel;
    CStatic m_LocalTimeLabel;
};
