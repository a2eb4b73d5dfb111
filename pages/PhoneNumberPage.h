#pragma once
// The phone number page: a number as people write it in, where it belongs out (an Indian
// place, an Indian mobile number, or the countries of its code with their times now). Like the
// STD page it looks the number up on its typing-delay agent once the user has paused.

#include "lookup/NumberRules.h"

#include "agent/DelayAgent.h"
#include "layout/WndResizer.h"
#include "lists/OrloListCtrl.h"
#include "platform/Controls.h"

#include <optional>
#include <vector>

class CPhoneNumberPage : public COrloPage {
public:
    using List = COrloListCtrl<CPhoneNumberPage, PhoneNumberInfo>;
    using Agent = DelayAgent<CPhoneNumberPage, PhoneNumberInfo, List, CString>;

    // Repaints the rows on the full minute, as the times of the countries abroad move on.
    static constexpr UINT_PTR kMinuteTimerId = 19199;

    CPhoneNumberPage();
    // Stops the agent before the list and the label its search writes to go.
    ~CPhoneNumberPage() override;

    // Hands the search box's text to the agent, which looks it up once typing pauses.
    void OnOK() override;
    // The agent's lookup, on the agent's thread: fills results (empty on entry) and sets the
    // status label to the answer or to the reason there is none.
    void Search(const CString& text, std::vector<PhoneNumberInfo>& results);
    void PaintRow(List::RowPaintInfo* pInfo);
    // What the row shows, as one text: read out to assistive technology, copied with Ctrl+C.
    CString RowText(const PhoneNumberInfo& record) const;
    // The code alone, as dialled ("080", "001 876"); a mobile number has none.
    CString CodeText(const PhoneNumberInfo& record) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The minute tick runs only while the page is shown.
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    // Starts the timer for the next full minute.
    void ScheduleMinuteTick();
    // The row's first line: the place, "INDIAN MOBILE NUMBER", the kind of a special number, or
    // the country with its area, in capitals.
    static CString RowTitle(const PhoneNumberInfo& record);
    // The second line of a row at home: the landline's state, what a special number is for, or
    // why a mobile has no place.
    static CString RowDetail(const PhoneNumberInfo& record);
    // What the code column shows: the code, or the whole number where it has none.
    static CString CodeColumnText(const PhoneNumberInfo& record);

    CWndResizer m_Resizer;
    // The numbering plans' codes in order: made by the first search, on the agent's thread,
    // which alone reads it.
    std::optional<PhoneNumberIndex> m_NumberIndex;

public:
    CEdit m_SearchBox;
    Agent m_Agent;
    List m_List;
    CStatic m_StatusLabel;
};
