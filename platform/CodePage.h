#pragma once
// Conversion of 8-bit text to wide characters: Windows' own MultiByteToWideChar on Windows. On
// Linux the layer's, whose ANSI code page is Windows-1252.

#include "WinTypes.h"

#ifndef _WIN32

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_1252 = 1252;

// Returns the number of wide characters written (or needed, when cchWideChar is 0);
// 0 on failure: no input, an unknown code page, or too small an output buffer.
// cbMultiByte -1 converts up to and including the terminating zero.
int MultiByteToWideChar(UINT codePage, DWORD dwFlags, LPCSTR pMultiByte, int cbMultiByte,
                        LPWSTR pWideChar, int cchWideChar);
#endif
