#pragma once
// Resources compiled into the executable, found by type and number as the program expects:
// Windows' own resource and version functions on Windows, the layer's on Linux.

#include "CString.h"
#include "WinTypes.h"

#ifndef _WIN32
#include <span>

// A resource: its type and name are either a number or a string (upper case).
struct HRSRC__ {
    LPCWSTR pszType;
    UINT_PTR nTypeId;
    LPCWSTR pszName;
    UINT_PTR nId;
    const unsigned char* pData;
    DWORD cbSize;
};

// A module is the table of its resources.
struct HINSTANCE__ {
    std::span<const HRSRC__> resources;
};

// Not constexpr: a constant expression may not hold a reinterpret_cast.
inline LPCWSTR MAKEINTRESOURCEW(UINT_PTR id) {
    return reinterpret_cast<LPCWSTR>(id);
}
inline bool IS_INTRESOURCE(LPCWSTR p) {
    return (reinterpret_cast<UINT_PTR>(p) >> 16) == 0;
}

inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);
inline const LPCWSTR RT_VERSION = MAKEINTRESOURCEW(16);

// nullptr names the executable's own module.
HMODULE GetModuleHandleW(LPCWSTR pszModuleName);

HRSRC FindResourceW(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);

// Version information, read back from the version resource of the module.
struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

// The full path of the running executable.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR pszFileName, DWORD nSize);
DWORD GetFileVersionInfoSizeW(LPCWSTR pszFileName, DWORD* pdwHandle);
BOOL GetFileVersionInfoW(LPCWSTR pszFileName, DWORD dwHandle, DWORD dwLen, LPVOID pData);
// "\\" gives the VS_FIXEDFILEINFO; "\\StringFileInfo\\040904b0\\Name" gives a string entry.
BOOL VerQueryValueW(LPCVOID pBlock, LPCWSTR pszSubBlock, LPVOID* ppBuffer, UINT* puLen);
#endif

// The executable's own resources: on Linux the table in res/, on Windows the module itself.
HMODULE ProgramResourceModule();

// Where the class library looks for resources; the executable's module unless set otherwise.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstance);
HINSTANCE AfxGetInstanceHandle();
