#pragma once
// The code browser: every STD code without a search, narrowed by state, by a pair of initial
// letters and by the lengths of the codes. It filters on the interface thread, at once, into a
// list that asks for its cell texts.

#include "data/CodeTables.h"
#include "data/PlacesToday.h"
#include "layout/WndResizer.h"
#include "lookup/BrowseRules.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/ListView.h"

#include <vector>

class CCodeBrowser : public CDialog {
public:
    CCodeBrowser();

    // The state's place count (or all places) in the count label, the letter pairs its places
    // begin with, "(A-Z)" chosen, and the rows.
    void FillLetterRanges();
    // The rows for the chosen state, letters and code lengths.
    void FillRows();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnShow2Clicked();
    void OnShow3Clicked();
    void OnShow4Clicked();
    void OnGetDispInfo(NMHDR* pHeader, LRESULT* pResult);
#ifdef _WIN32
    // Windows' list view asks its owner for the row a user's typing names: the first from the
    // given row whose place begins with the text, as the layer over Qt finds it itself.
    void OnFindItem(NMHDR* pHeader, LRESULT* pResult);
#endif

    DECLARE_MESSAGE_MAP()

private:
    BrowseStores Stores() const;

    // Keeps the dialog on a screen too small for it: the list gives up the room.
    CWndResizer m_Resizer;
    const CodeTables* m_pTables;
    // The states today, under which the places are listed.
    const PlacesToday* m_pToday;
    int m_stateIndex = -1;

public:
    std::vector<const CodeInfoSTD*> m_rows;
    bool m_show2 = true;
    bool m_show3 = true;
    bool m_show4 = true;
    CComboBox m_StateBox;
    CComboBox m_LetterBox;
    CListCtrl m_List;
    CStatic m_FilteredLabel;
};
