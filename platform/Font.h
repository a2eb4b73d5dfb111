#pragma once
// Fonts: CFont owns a font handle.

#include "CString.h"
#include "platform/WinApi.h"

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
