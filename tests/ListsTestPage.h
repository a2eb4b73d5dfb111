/*
 * Builds a resizable test page from an in-memory dialog template and records each row the list's
 * owner-draw callback paints. OnInitDialog wires the list back to the page and its PaintRow before
 * adding the one column. DoDataExchange attaches control 1000 as m_List, so the list can be used
 * only once the dialog exists. MakeRecords supplies numbered rows to fill it.
 */
#pragma once
// A small lookup page of our own for the list and layout tests: a code list (1000), three
// labels and a link, on a resizable top-level window.

#include "layout/WndResizer.h"
#include "lists/OrloListCtrl.h"
#include "platform/Controls.h"

#include <array>
#include <vector>

// One row of the test list: its shown text and the id PaintRow records.
struct TestRecord {
    CString Text;
    int Id = 0;
};

// Owner-drawn report rows of fixed height with no header, so rows reach the page's painter instead
// of the list's own drawing.
inline constexpr DWORD kTestListStyle =
    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER;

// Besides list 1000, the controls carry the lookup pages' numbers from Resource.h: status 1006,
// time note 1007, local time 1008, About link 5001 and search text 1001.
inline const std::array<DialogItemTemplate, 6> kTestPageItems{{
    {WC_LISTVIEWW, 1000, L"", 7, 7, 200, 120, kTestListStyle},
    {WC_STATICW, 1006, L"Status", 7, 132, 100, 8},
    {WC_STATICW, 1007, L"Note", 7, 144, 100, 8},
    {WC_STATICW, 1008, L"Time", 110, 132, 90, 8},
    {WC_LINK, 5001, L"<a>About</a>", 110, 144, 60, 8},
    {WC_EDITW, 1001, L"", 7, 156, 100, 12},
}};

// A caption and thick frame make the window resizable; 214 by 175 just encloses the items, the
// list reaching 207 across and the edit 168 down.
inline const DialogTemplate kTestPageTemplate{0,
                                              WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT,
                                              0,
                                              0,
                                              214,
                                              175,
                                              L"Test page",
                                              L"MS Shell Dlg",
                                              8,
                                              kTestPageItems};

class CTestPage : public COrloPage {
public:
    using List = COrloListCtrl<CTestPage, TestRecord>;

    struct Painted {
        UINT itemID;
        int recordId;
        RECT rcItemAfter;
    };

    // The list id and row height go into the base's members before the dialog is created.
    explicit CTestPage(int nRowHeight, int nListCtrlId = 1000) : COrloPage(kTestPageTemplate) {
        m_nListCtrlId = nListCtrlId;
        m_nRowHeight = nRowHeight;
    }

    // Does nothing, so OK runs no base handling on this page.
    void OnOK() override {}

    // The list is pointed at this page and its painter before the one 320-wide column is added.
    BOOL OnInitDialog() override {
        const BOOL result = COrloPage::OnInitDialog();
        m_List.m_pPage = this;
        m_List.m_pfnPaintRow = &CTestPage::PaintRow;
        m_List.InsertColumn(0, L"City", LVCFMT_LEFT, 320, -1);
        return result;
    }

    // Paints the default background, then records the row index, the record's id and the row
    // rectangle, so tests can check which records were painted where.
    void PaintRow(List::RowPaintInfo* pInfo) {
        PaintRowBackground(pInfo->pDIS);
        m_painted.push_back({pInfo->pDIS->itemID, pInfo->record.Id, pInfo->pDIS->rcItem});
    }

    // -1 when row 0 has no rectangle, as in an empty list.
    int RowHeight() const {
        CRect rect;
        return m_List.GetItemRect(0, rect, LVIR_BOUNDS) ? rect.Height() : -1;
    }

    List m_List;
    std::vector<Painted> m_painted;
    using COrloPage::m_nRowHeight;
    using COrloPage::m_textColours;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        COrloPage::DoDataExchange(pDX);
        DDX_Control(pDX, 1000, m_List);
    }
};

// Ids run from firstId for count rows, all with the text "Row": MakeRecords(3, 10) gives ids 10,
// 11 and 12, and a count of zero or less gives none.
inline std::vector<TestRecord> MakeRecords(int count, int firstId = 0) {
    std::vector<TestRecord> records;
    for (int i = 0; i < count; ++i) {
        records.push_back({CString(L"Row"), firstId + i});
    }
    return records;
}
