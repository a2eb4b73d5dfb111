#pragma once
// Addresses for the desktop's default handlers (ShellExecuteW): a mail program for "mailto:", a
// browser for a web address.

#include "CString.h"
#include "platform/WinApi.h"

// "mailto:" the address with the subject as its query, each percent-encoded as a URL needs.
CString MakeMailtoUrl(const CString& address, const CString& subject);
