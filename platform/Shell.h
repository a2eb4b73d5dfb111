#pragma once
// Handing an address to the desktop's default handler: a mail program for "mailto:", a browser
// for a web address.

#include "CString.h"
#include "Wnd.h"

inline constexpr int SW_SHOWDEFAULT = 10;
// What ShellExecuteW returns: above 32 on success.
inline constexpr INT_PTR SE_ERR_NOASSOC = 31;
inline constexpr INT_PTR SE_ERR_FNF = 2;

// Opens lpFile, a "mailto:", "http:" or "https:" address, with verb "open" (or null). Nothing
// else is run: other verbs, local files and programs are refused with SE_ERR_FNF.
HINSTANCE ShellExecuteW(HWND hWnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, int nShowCmd);

// "mailto:" the address with the subject as its query, each percent-encoded as a URL needs.
CString MakeMailtoUrl(const CString& address, const CString& subject);
