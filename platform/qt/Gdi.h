#pragma once
// Drawing as GDI offers it: device contexts with their text and background colours, fonts,
// brushes, bitmaps, text and two-colour gradients. Declarations only; the objects behind the
// handles are the layer's own (GdiObjects.h).

#include "platform/WinTypes.h"

using HANDLE = void*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

using COLOR16 = std::uint16_t;

struct TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};
using PTRIVERTEX = TRIVERTEX*;

struct GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
};

inline constexpr ULONG GRADIENT_FILL_RECT_H = 0;
inline constexpr ULONG GRADIENT_FILL_RECT_V = 1;

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;
// With DT_END_ELLIPSIS: the text as shown, ellipsis included, is written back into the
// caller's buffer, which must have room for four characters more.
inline constexpr UINT DT_MODIFYSTRING = 0x10000;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;

inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using LPTEXTMETRICW = TEXTMETRICW*;

// A glyph's black box: its ink, gmptGlyphOrigin being its upper left corner seen from the
// glyph's origin on the baseline (y counts upwards).
struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;
    short gmCellIncX;
    short gmCellIncY;
};
using LPGLYPHMETRICS = GLYPHMETRICS*;

struct FIXED {
    WORD fract;
    short value;
};
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

inline constexpr UINT GGO_METRICS = 0;
inline constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: the first row is the top one
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;

// Colours and modes of a device context; the previous value is returned.
COLORREF SetTextColor(HDC hDC, COLORREF colour);
COLORREF GetTextColor(HDC hDC);
COLORREF SetBkColor(HDC hDC, COLORREF colour);
COLORREF GetBkColor(HDC hDC);
int SetBkMode(HDC hDC, int mode);
int GetBkMode(HDC hDC);
// Selects a font or a bitmap (a memory context's drawing surface); returns the one before.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
HGDIOBJ GetCurrentObject(HDC hDC, UINT type);
BOOL DeleteObject(HGDIOBJ hObject);

// Returns the height of the text; with DT_CALCRECT measures it into the rectangle instead.
int DrawTextW(HDC hDC, LPCWSTR pszText, int nCount, LPRECT pRect, UINT nFormat);
BOOL GradientFill(HDC hDC, PTRIVERTEX pVertices, ULONG nVertices, void* pMesh, ULONG nMesh,
                  ULONG ulMode);
int FillRect(HDC hDC, const RECT* pRect, HBRUSH hBrush);
BOOL GetTextExtentPoint32W(HDC hDC, LPCWSTR pszString, int nCount, LPSIZE pSize);
BOOL GetTextMetricsW(HDC hDC, LPTEXTMETRICW pMetrics);
DWORD GetGlyphOutlineW(HDC hDC, UINT uChar, UINT uFormat, LPGLYPHMETRICS pMetrics, DWORD cjBuffer,
                       void* pvBuffer, const MAT2* pMat2);

// A memory context draws on the bitmap selected into it.
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);
HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* pInfo, UINT usage, void** ppBits,
                         HANDLE hSection, DWORD offset);
COLORREF GetPixel(HDC hDC, int x, int y);
// The screen's context (hWnd null) reads the screen's properties; it draws nothing.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
int GetDeviceCaps(HDC hDC, int index);

// nHeight > 0 is the cell height in pixels, < 0 the character height, 0 a default size.
HFONT CreateFontW(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                  DWORD fdwItalic, DWORD fdwUnderline, DWORD fdwStrikeOut, DWORD fdwCharSet,
                  DWORD fdwOutputPrecision, DWORD fdwClipPrecision, DWORD fdwQuality,
                  DWORD fdwPitchAndFamily, LPCWSTR pszFaceName);
HBRUSH CreateSolidBrush(COLORREF colour);
COLORREF GetSysColor(int nIndex);
// A shared brush that is never deleted.
HBRUSH GetSysColorBrush(int nIndex);
