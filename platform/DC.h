#pragma once
// Drawing: CDC over a QPainter, rectangles, and the two-colour gradient fill.

#include "CString.h"
#include "Font.h"
#include "WinTypes.h"

#include <memory>
#include <QImage>
#include <QPainter>
#include <QRect>

struct POINT {
    LONG x;
    LONG y;
};

using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Right and bottom are exclusive, as QRect's are not: conversions account for it.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}
    explicit CRect(const QRect& rc) : RECT{rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1} {}

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(POINT pt) const {
        return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
    }
    void OffsetRect(LONG dx, LONG dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void DeflateRect(LONG dx, LONG dy) {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
    }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    friend bool operator==(const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

using COLOR16 = std::uint16_t;

struct TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};

struct GRADIENT_RECT {
    DWORD UpperLeft;
    DWORD LowerRight;
};

inline constexpr DWORD GRADIENT_FILL_RECT_H = 0;
inline constexpr DWORD GRADIENT_FILL_RECT_V = 1;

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

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

struct HBRUSH__ {
    COLORREF colour;
};

QColor ToQColor(COLORREF colour);
// Text as shown without mnemonic marks: "&x" shows "x", "&&" shows "&".
QString StripMnemonics(const QString& text);
COLORREF FromQColor(const QColor& colour);

// A drawing context: the state GDI keeps (text and background colour, background mode, font)
// over a QPainter. Without a painter it only keeps that state, as the control-colour
// messages need. Its handle is its own address.
class CDC {
public:
    explicit CDC(QPainter* pPainter = nullptr) : m_pPainter(pPainter) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    static CDC* FromHandle(HDC hDC) { return reinterpret_cast<CDC*>(hDC); }
    HDC GetSafeHdc() { return reinterpret_cast<HDC>(this); }
    operator HDC() { return GetSafeHdc(); }
    QPainter* GetPainter() const { return m_pPainter; }

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_textColour; }
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_bkColour; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    // Returns the previously selected font; null selects the default font.
    HFONT SelectObject(HFONT hFont);
    HFONT SelectObject(const CFont* pFont) {
        return SelectObject(pFont ? pFont->m_hObject : nullptr);
    }

    HFONT GetCurrentFont() const { return m_hFont; }

    // Returns the height of the text drawn; with DT_CALCRECT measures into the rectangle instead.
    // Every text drawn goes through the second; a context may record what it draws.
    int DrawText(const CString& text, LPRECT pRect, UINT nFormat);
    virtual int DrawText(LPCWSTR pszText, int nCount, LPRECT pRect, UINT nFormat);
    void FillSolidRect(const RECT& rect, COLORREF colour);
    BOOL GradientFill(const TRIVERTEX* pVertices, ULONG nVertices, const void* pMesh, ULONG nMesh,
                      DWORD dwMode);

protected:
    void SetPainter(QPainter* pPainter) { m_pPainter = pPainter; }

private:
    QFont CurrentFont() const;

    QPainter* m_pPainter;
    COLORREF m_textColour = 0;        // black
    COLORREF m_bkColour = 0x00FFFFFF; // white
    int m_bkMode = OPAQUE;
    HFONT m_hFont = nullptr;
};

BOOL GradientFill(HDC hDC, const TRIVERTEX* pVertices, ULONG nVertices, const void* pMesh,
                  ULONG nMesh, DWORD dwMode);

// A drawing context over an off-screen image, for checking pixels.
class CImageDC : public CDC {
public:
    CImageDC(int width, int height, COLORREF background = 0x00FFFFFF);
    ~CImageDC() override;
    // Ends painting so the image can be read; drawing afterwards is not possible.
    const QImage& Image();
    COLORREF GetPixel(int x, int y);

private:
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};
