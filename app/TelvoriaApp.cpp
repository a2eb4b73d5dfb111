#include "TelvoriaApp.h"

#include "data/CodeTables.h"

CTelvoriaApp::CTelvoriaApp() : CWinApp(nullptr) {}

BOOL CTelvoriaApp::OnCmdMsg(UINT nID) {
    if (nID == ID_HELP) {
        CWinApp::OnHelp();
        return TRUE;
    }
    return FALSE;
}

BOOL CTelvoriaApp::InitInstance() {
    INITCOMMONCONTROLSEX initCtrls{8, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&initCtrls);
    CWinApp::InitInstance();
    LoadCodeTables();
    InitSharedResources();
    // The main window runs here once the pages exist.
    return FALSE;
}

CTelvoriaApp theApp;
