#pragma once
// The main window: a resizable sheet of the three lookup pages without the standard buttons.
// Enter runs the active page's search and keeps the sheet open; the "About" link at the bottom
// left opens the About dialog.

#include "layout/WndResizer.h"
#include "platform/Controls.h"
#include "platform/PropertySheet.h"

class COrloPropertySheet : public CPropertySheet {
public:
    COrloPropertySheet();

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // Makes the sheet resizable and visible with a title bar and system menu, whatever its
    // template says.
    static int PropSheetCallback(HWND hWnd, UINT message, LPARAM lParam);

    CLinkCtrl m_AboutLink;
    CWndResizer m_Resizer;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnCommandOK();
    void OnAboutLinkClick(NMHDR* pHeader, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
