#pragma once
// The handful of scalar and handle types the program's code is written in terms of, as the
// layer on Linux declares them.

#include <cstdint>

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using COLORREF = DWORD;
using WCHAR = wchar_t;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;

// Handles are opaque pointers to the layer's own objects; each kind is a distinct type.
#define TELVORIA_DECLARE_HANDLE(name)                                                              \
    struct name##__;                                                                               \
    using name = name##__*
TELVORIA_DECLARE_HANDLE(HWND);
TELVORIA_DECLARE_HANDLE(HINSTANCE);
TELVORIA_DECLARE_HANDLE(HRSRC);
TELVORIA_DECLARE_HANDLE(HFONT);
TELVORIA_DECLARE_HANDLE(HICON);
TELVORIA_DECLARE_HANDLE(HBRUSH);
TELVORIA_DECLARE_HANDLE(HDC);
TELVORIA_DECLARE_HANDLE(HMONITOR);
#undef TELVORIA_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGLOBAL = const void*;
using HGDIOBJ = void*; // any GDI object

constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return DWORD(lo) | (DWORD(hi) << 16);
}

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
