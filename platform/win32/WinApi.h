#pragma once
// The Windows API the class library is written against, on Windows: the system's own headers,
// with the common controls and the shell.

#include "platform/win32/WindowsHeaders.h"

#include <commctrl.h>
#include <shellapi.h>
