#pragma once
// Whether the tests run under Wine, whose Windows differs from Windows itself in places.

#ifdef _WIN32
#include "platform/win32/WindowsHeaders.h"

inline bool UnderWine() {
    static const bool underWine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
}
#endif
