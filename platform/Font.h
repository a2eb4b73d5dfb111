#pragma once
// Fonts: CFont over QFont, with the face names the program uses mapped to installed faces.

#include "CString.h"
#include "WinTypes.h"

#include <QFont>

struct HFONT__ {
    QFont font;
};

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;

// Windows faces are rarely installed here: each is mapped once to a face that is, so Qt never
// searches its font aliases for a missing family (which costs up to a second).
QString MapFontFace(LPCWSTR pszFaceName);

// nHeight > 0 is the cell height in pixels, < 0 the character height, 0 a default size.
// The caller owns the result and frees it with DeleteObject.
HFONT CreateFontW(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                  DWORD fdwItalic, DWORD fdwUnderline, DWORD fdwStrikeOut, DWORD fdwCharSet,
                  DWORD fdwOutputPrecision, DWORD fdwClipPrecision, DWORD fdwQuality,
                  DWORD fdwPitchAndFamily, LPCWSTR pszFaceName);
BOOL DeleteObject(HFONT hFont);

// A font object owns at most one font and deletes it when destroyed.
class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont() { DeleteObject(); }

    BOOL Attach(HFONT hFont);
    HFONT Detach();
    BOOL DeleteObject();
    // Height in tenths of a point, converted for the screen.
    BOOL CreatePointFont(int nPointSize, LPCWSTR pszFaceName);
    operator HFONT() const { return m_hObject; }
    HFONT GetSafeHandle() const { return m_hObject; }

    HFONT m_hObject = nullptr;
};
