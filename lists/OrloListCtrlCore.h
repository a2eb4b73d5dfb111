#pragma once
// What every code list and every lookup page share: the list keeps its page's row height
// whatever font it gets, and the page answers the height and colours its labels.

#include "platform/Dialog.h"
#include "platform/ListView.h"

#include <unordered_map>

class COrloListCtrlCore : public CListCtrl {
public:
    COrloListCtrlCore() = default;

    // The whole texts that the last painting of row nItem cut, one a line; empty when it cut
    // none. A cut name shows whole as the row's tooltip.
    CString CutTexts(int nItem) const;
    // Called as a text of row nItem is painted cut.
    void NoteCutText(UINT nItem, const CString& text);

protected:
    // What row nItem shows, as one text; empty when the row has no record.
    virtual CString RowText(int nItem) const;
    // Row nItem's code alone, as dialled ("020", "0091", "MH-04"); empty when it has none.
    virtual CString CodeText(int nItem) const;

    // A new font makes the list view ask its parent for the row height again.
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    // The rows carry no item text of their own: screen readers and copying get RowText.
    LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam);
    // Runs a function on the thread that owns the list; see SetRecords.
    LRESULT OnRunOnOwner(WPARAM wParam, LPARAM lParam);
    // A right-click or the Menu key on the rows: Copy (the rows, as Ctrl+C copies them) and
    // Copy Code (the selected rows' codes alone, one a line).
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);

    // A row is painted anew, or the rows are replaced: what was cut is painted again.
    void ForgetCutTexts(UINT nItem) { m_cutTexts.erase(nItem); }
    void ForgetCutTexts() { m_cutTexts.clear(); }

    DECLARE_MESSAGE_MAP()

private:
    std::unordered_map<UINT, CString> m_cutTexts;
};

// Sent to a code list with the address of a std::function<void()> to run on its thread.
inline constexpr UINT WM_ORLO_RUNONOWNER = WM_APP + 0x0A11;

class COrloPage : public CPropertyPage {
public:
    explicit COrloPage(UINT nIDTemplate);
    explicit COrloPage(const DialogTemplate& dialogTemplate);

    // The page's search: every page has its own.
    void OnOK() override = 0;
    // The status label (IDC_STATUS) announces each new text to screen readers; the list shows
    // a row's cut texts whole as its tooltip.
    BOOL OnInitDialog() override;

protected:
    // The search box's change notification, in every page's map: a change searches.
    void OnSearchTextChange() { OnOK(); }

    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The list's tooltip for a row: what its painting cut.
    void OnGetInfoTip(NMHDR* pHeader, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    // The list whose rows are m_nRowHeight pixels high; 0 for none.
    int m_nListCtrlId = 0;
    int m_nRowHeight = 0;
    // Controls whose text has a colour of its own.
    std::unordered_map<int, COLORREF> m_textColours;
};
