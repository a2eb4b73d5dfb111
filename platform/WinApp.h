#pragma once
// The application object: the program does its work in InitInstance.

#include "platform/WinApi.h"

class CWnd;

inline constexpr UINT ID_HELP = 57670;

class CWinApp {
public:
    explicit CWinApp(LPCWSTR pszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // Runs a command through the application's own command map; false when none handles it.
    virtual BOOL OnCmdMsg(UINT) { return FALSE; }
    void OnHelp();

    LPCWSTR m_pszAppName;
    // The window the application runs, while it runs.
    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();

// What the program's entry point runs once the window system is ready: InitInstance, the message
// loop if InitInstance asks for one, and the exit code.
int AfxWinMain();
