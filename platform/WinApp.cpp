#include "WinApp.h"

#include "Platform.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(LPCWSTR pszAppName) : m_pszAppName(pszAppName) {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

// The program has no help file; the command is accepted and does nothing.
void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    return g_pApp;
}

int AfxWinMain() {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        return 1;
    }
    // A dialog-based program does its work in InitInstance and returns FALSE to end at once.
    if (pApp->InitInstance()) {
        RunMessageLoop();
    }
    return pApp->ExitInstance();
}
