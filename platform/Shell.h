#pragma once
// Addresses for the desktop's default handlers (ShellExecuteW): a mail program for "mailto:", a
// browser for a web address.

#include "CString.h"
#include "platform/WinApi.h"

// Opens the address with the desktop's default handler, as ShellExecuteW with "open" does; its
// result.
HINSTANCE OpenAddress(HWND hWnd, LPCWSTR pszAddress);

// "mailto:" the address with the subject as its query, each percent-encoded as a URL needs.
CString MakeMailtoUrl(const CString& address, const CString& subject);
