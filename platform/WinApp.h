#pragma once
// The application object: the program does its work in InitInstance.

#include "WinTypes.h"

class CWnd;

inline constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};

// The layer's controls need no registration; this checks the request and accepts it.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInitCtrls);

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

// What main runs once the QApplication exists: InitInstance, and the exit code.
int AfxWinMain();
