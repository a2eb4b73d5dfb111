#pragma once
// The scalar and handle types the program's code is written in terms of: Windows' own from
// <windows.h> on Windows, the layer's on Linux.

#ifdef _WIN32
#include "win32/WindowsHeaders.h"
#else
#include "qt/WinTypes.h"
#endif
