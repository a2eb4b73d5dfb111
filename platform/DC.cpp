/*
 * Maps device-context handles to CDC objects, per thread. Attach registers an object under its
 * handle so that FromHandle returns that object; any other handle gets a temporary CDC owned by a
 * thread-local map until AfxDeleteTemporaryDCs empties it. The drawing members call GDI on m_hDC
 * directly. CImageDC makes a memory context over a 32-bit top-down DIB section, attaches itself
 * and fills it; its destructor selects the old bitmap back before deleting the context and the
 * bitmap.
 */
#include "DC.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

// Contexts attached to an object, by their handles; and the temporary objects of others.
thread_local std::unordered_map<HDC, CDC*> t_attached;
// Owns the temporary objects; the handles themselves belong to whoever made them.
thread_local std::unordered_map<HDC, std::unique_ptr<CDC>> t_temporaries;

} // namespace

CDC::~CDC() {
    Detach();
}

// An attached object wins over a temporary; the same unattached handle gives the same temporary
// until AfxDeleteTemporaryDCs. Both maps are thread-local, so an object attached on another thread
// is not found here.
CDC* CDC::FromHandle(HDC hDC) {
    if (hDC == nullptr) {
        return nullptr;
    }
    if (const auto it = t_attached.find(hDC); it != t_attached.end()) {
        return it->second;
    }
    std::unique_ptr<CDC>& temporary = t_temporaries[hDC];
    if (!temporary) {
        temporary = std::make_unique<CDC>();
        temporary->m_hDC = hDC;
    }
    return temporary.get();
}

// Each temporary's handle is cleared before the map is emptied, so the Detach in its destructor
// has no handle to look up.
void AfxDeleteTemporaryDCs() {
    for (auto& [hDC, temporary] : t_temporaries) {
        temporary->m_hDC = nullptr;
    }
    t_temporaries.clear();
}

// Refuses a null handle, an object that already holds a context, or a handle already attached to
// another object on this thread, returning FALSE and changing nothing.
BOOL CDC::Attach(HDC hDC) {
    if (hDC == nullptr || m_hDC != nullptr || t_attached.contains(hDC)) {
        return FALSE;
    }
    m_hDC = hDC;
    t_attached[hDC] = this;
    return TRUE;
}

// The entry is erased only when it points to this object, so detaching a temporary leaves another
// object's registration in place; returns the handle held before, nullptr when there was none.
HDC CDC::Detach() {
    const HDC hDC = std::exchange(m_hDC, nullptr);
    if (const auto it = t_attached.find(hDC); it != t_attached.end() && it->second == this) {
        t_attached.erase(it);
    }
    return hDC;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    return ::SetTextColor(m_hDC, colour);
}

COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hDC);
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    return ::SetBkColor(m_hDC, colour);
}

COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hDC);
}

int CDC::SetBkMode(int mode) {
    return ::SetBkMode(m_hDC, mode);
}

int CDC::GetBkMode() const {
    return ::GetBkMode(m_hDC);
}

HFONT CDC::SelectObject(HFONT hFont) {
    return static_cast<HFONT>(::SelectObject(m_hDC, hFont));
}

HFONT CDC::GetCurrentFont() const {
    return static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT));
}

int CDC::DrawText(const CString& text, LPRECT pRect, UINT nFormat) {
    return DrawText(text.GetString(), text.GetLength(), pRect, nFormat);
}

int CDC::DrawText(LPCWSTR pszText, int nCount, LPRECT pRect, UINT nFormat) {
    return ::DrawTextW(m_hDC, pszText, nCount, pRect, nFormat);
}

// A brush is created and deleted on every call.
void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
    const HBRUSH hBrush = ::CreateSolidBrush(colour);
    ::FillRect(m_hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
}

BOOL CDC::GradientFill(const TRIVERTEX* pVertices, ULONG nVertices, const void* pMesh, ULONG nMesh,
                       ULONG ulMode) {
    // GDI takes the vertices and the mesh as writable, though it only reads them.
#ifdef _WIN32
    // GDI's own, which msimg32's GradientFill passes on to: one library less to load at start.
    return ::GdiGradientFill(m_hDC, const_cast<TRIVERTEX*>(pVertices), nVertices,
                             const_cast<void*>(pMesh), nMesh, ulMode);
#else
    return ::GradientFill(m_hDC, const_cast<TRIVERTEX*>(pVertices), nVertices,
                          const_cast<void*>(pMesh), nMesh, ulMode);
#endif
}

// Width and height are raised to at least 1, so a size of (0, -5) still gets a 1 by 1 bitmap.
CImageDC::CImageDC(int width, int height, COLORREF background)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height; // the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    const HDC hDC = ::CreateCompatibleDC(nullptr);
    m_hBitmap = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // The old bitmap is kept so that the destructor can select it back before deleting the context
    // and this bitmap.
    m_hOldBitmap = ::SelectObject(hDC, m_hBitmap);
    Attach(hDC);
    FillSolidRect(CRect(0, 0, m_width, m_height), background);
}

CImageDC::~CImageDC() {
    const HDC hDC = Detach();
    ::SelectObject(hDC, m_hOldBitmap);
    ::DeleteDC(hDC);
    ::DeleteObject(m_hBitmap);
}

// Coordinates outside the bitmap return CLR_INVALID without asking GDI.
COLORREF CImageDC::GetPixel(int x, int y) const {
    return x >= 0 && y >= 0 && x < m_width && y < m_height ? ::GetPixel(m_hDC, x, y) : CLR_INVALID;
}
