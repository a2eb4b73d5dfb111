#include "Font.h"

#include <utility>

BOOL CFont::Attach(HFONT hFont) {
    if (hFont == nullptr || m_hObject != nullptr) {
        return FALSE;
    }
    m_hObject = hFont;
    return TRUE;
}

HFONT CFont::Detach() {
    return std::exchange(m_hObject, nullptr);
}

BOOL CFont::DeleteObject() {
    return ::DeleteObject(Detach());
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR pszFaceName) {
    // Tenths of a point to a character height in pixels, rounded as the system does.
    const HDC hScreen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    const int pixels = static_cast<int>(nPointSize * dpi / 720.0 + 0.5);
    return Attach(::CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                pszFaceName));
}
