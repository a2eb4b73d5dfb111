#include "TelvoriaApp.h"

#include "MainWindow.h"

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
    StartLoadingCodeTables();
    InitSharedResources();
    RunMainWindow(*this);
    // The stores are not destroyed under a task still filling them.
    WaitForNumberTables();
    // No message loop of the application's own: the program ends with the main window.
    return FALSE;
}

CTelvoriaApp theApp;
