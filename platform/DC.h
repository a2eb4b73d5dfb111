#pragma once
// Drawing: CDC over a QPainter, rectangles, and the two-colour gradient fill.

#include "CString.h"
#include "Font.h"
#include "platform/WinApi.h"

#include <memory>
#include <QImage>
#include <QPainter>
#include <QRect>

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
