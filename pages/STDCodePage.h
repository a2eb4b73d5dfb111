#pragma once
// The STD codes page: a place name or an STD code in, the matching places out, grouped by the
// length of their codes. The search runs on the page's typing-delay agent, off the interface
// thread, once the user has paused.

#include "agent/DelayAgent.h"
#include "data/CodeTables.h"
#include "layout/WndResizer.h"
#include "lists/OrloListCtrl.h"
#include "platform/Controls.h"

#include <vector>

class CSTDCodePage : public COrloPage {
public:
    using List = COrloListCtrl<CSTDCodePage, CodeInfoSTD>;
    using Agent = DelayAgent<CSTDCodePage, CodeInfoSTD, List, CString>;

    CSTDCodePage();
    // Stops the agent before the list and the label its search writes to go.
    ~CSTDCodePage() override;

    // Hands the search box's text to the agent, which searches once typing pauses.
    void OnOK() override;
    // The agent's search, on the agent's thread: fills results (empty on entry) and sets the
    // status label.
    void Search(const CString& text, std::vector<CodeInfoSTD>& results);
    bool MatchCode(const CodeInfoSTD& record);
    bool MatchName(const CodeInfoSTD& record);
    void PaintRow(List::RowPaintInfo* pInfo);
    // What the row shows, as one text: read out to assistive technology, copied with Ctrl+C.
    CString RowText(const CodeInfoSTD& record) const;
    // The code alone, as dialled: what the rows' Copy Code copies.
    CString CodeText(const CodeInfoSTD& record) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    HCURSOR OnQueryDragIcon();
    // Opens the code browser, then gives the search box the focus with its text selected.
    void OnBrowseCodes();

    DECLARE_MESSAGE_MAP()

private:
    CWndResizer m_Resizer;
    // Chosen by each search that walks the store; read by that search only.
    bool (CSTDCodePage::*m_pfnMatch)(const CodeInfoSTD&) = nullptr;
    HICON m_hIcon = nullptr;
    CString m_matchText;
    // The places whose names today match m_matchText: each name search adds them to the
    // places its matcher finds.
    std::vector<const CodeInfoSTD*> m_namedToday;

public:
    CEdit m_SearchBox;
    Agent m_Agent;
    List m_List;
    CStatic m_StatusLabel;
};
