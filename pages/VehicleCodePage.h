#pragma once
// The vehicle codes page: a registration code or number, a place or a word of a district in,
// the matching codes out. It searches at every keystroke, on the interface thread: one scan of
// the vehicle table's store and the added codes' store.

#include "data/VehicleAdded.h"
#include "layout/WndResizer.h"
#include "lists/OrloListCtrl.h"
#include "platform/Controls.h"

class CVehicleCodePage : public COrloPage {
public:
    using List = COrloListCtrl<CVehicleCodePage, VehicleCodeRow>;

    CVehicleCodePage();

    // The search itself: the list and the status label are up to date when it returns.
    void OnOK() override;
    void PaintRow(List::RowPaintInfo* pInfo);
    // What the row shows, as one text: read out to assistive technology, copied with Ctrl+C.
    CString RowText(const VehicleCodeRow& record) const;
    // The code alone, as dialled: what the rows' Copy Code copies.
    CString CodeText(const VehicleCodeRow& record) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    CWndResizer m_Resizer;
    CString m_matchText;

public:
    CEdit m_SearchBox;
    List m_List;
    CStatic m_StatusLabel;
};
