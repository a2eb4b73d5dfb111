#pragma once
// Drawing: rectangles, and CDC over a device context: its colours, font, text and the
// two-colour gradient fill, as GDI draws them.

#include "CString.h"
#include "Font.h"
#include "platform/WinApi.h"

// Right and bottom are exclusive, as GDI's are.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}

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
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    friend bool operator==(const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// A drawing context object: the device context it is attached to, drawn on through GDI. A
// context attached to an object is found by FromHandle as that object (so a derived one, such
// as a test's recording context, sees every text drawn); any other handle gets a temporary
// object, kept until the outermost window message being handled ends.
class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Lets go of the context; it stays its maker's.
    virtual ~CDC();

    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    // Returns the font selected before.
    HFONT SelectObject(HFONT hFont);
    HFONT SelectObject(const CFont* pFont) {
        return SelectObject(pFont != nullptr ? pFont->m_hObject : nullptr);
    }
    HFONT GetCurrentFont() const;

    // Returns the height of the text drawn; with DT_CALCRECT measures into the rectangle instead.
    // Every text drawn goes through the second.
    int DrawText(const CString& text, LPRECT pRect, UINT nFormat);
    virtual int DrawText(LPCWSTR pszText, int nCount, LPRECT pRect, UINT nFormat);
    void FillSolidRect(const RECT& rect, COLORREF colour);
    BOOL GradientFill(const TRIVERTEX* pVertices, ULONG nVertices, const void* pMesh, ULONG nMesh,
                      ULONG ulMode);

    HDC m_hDC = nullptr;
};

// Lets FromHandle's temporary objects go once the outermost window message has been handled.
void AfxDeleteTemporaryDCs();

// A drawing context over a bitmap of its own, white at first, for drawing off-screen and
// checking pixels.
class CImageDC : public CDC {
public:
    CImageDC(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~CImageDC() override;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;

private:
    int m_width;
    int m_height;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
};
