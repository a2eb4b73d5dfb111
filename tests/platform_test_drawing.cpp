// Drawing into an off-screen image: gradient rows and text placement.

#include "platform/DC.h"

#include <gtest/gtest.h>

namespace {

TRIVERTEX Vertex(LONG x, LONG y, COLORREF c) {
    return {
        x, y, COLOR16(GetRValue(c) << 8), COLOR16(GetGValue(c) << 8), COLOR16(GetBValue(c) << 8),
        0};
}

// Whether any pixel of the rectangle differs from the background.
bool Painted(CImageDC& dc, const CRect& rect, COLORREF background) {
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x) {
            if (dc.GetPixel(x, y) != background) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(GradientFill, VerticalBandsRunFromTopColourToBottomColour) {
    const COLORREF white = RGB(255, 255, 255), top = RGB(0, 100, 200), bottom = RGB(200, 100, 0);
    CImageDC dc(30, 20, white);
    // The second band is given right-to-left, as the row painter does: the rectangle is the same.
    TRIVERTEX vertices[] = {Vertex(0, 2, top), Vertex(30, 10, bottom), Vertex(30, 10, bottom),
                            Vertex(0, 18, top)};
    GRADIENT_RECT bands[] = {{0, 1}, {2, 3}};
    ASSERT_TRUE(dc.GradientFill(vertices, 4, bands, 2, GRADIENT_FILL_RECT_V));

    EXPECT_EQ(dc.GetPixel(5, 1), white);  // above the first band
    EXPECT_EQ(dc.GetPixel(5, 18), white); // the bottom edge is not filled
    EXPECT_EQ(dc.GetPixel(5, 2), top);
    EXPECT_EQ(dc.GetPixel(5, 10), bottom);
    // Each line is one colour across, each step moves toward the far colour.
    for (int y = 2; y < 18; ++y) {
        EXPECT_EQ(dc.GetPixel(0, y), dc.GetPixel(29, y)) << y;
    }
    for (int y = 3; y < 10; ++y) {
        EXPECT_GT(GetRValue(dc.GetPixel(0, y)), GetRValue(dc.GetPixel(0, y - 1))) << y;
    }
    for (int y = 11; y < 18; ++y) {
        EXPECT_LT(GetRValue(dc.GetPixel(0, y)), GetRValue(dc.GetPixel(0, y - 1))) << y;
    }
    // Line 9 is 7/8 of the way: 200 * 7 / 8 = 175 in red.
    EXPECT_EQ(GetRValue(dc.GetPixel(0, 9)), 175);
}

TEST(GradientFill, RejectsBadMeshes) {
    CImageDC dc(4, 4);
    TRIVERTEX vertices[] = {Vertex(0, 0, 0), Vertex(4, 4, 0)};
    GRADIENT_RECT outside[] = {{0, 2}};
    EXPECT_FALSE(dc.GradientFill(vertices, 2, outside, 1, GRADIENT_FILL_RECT_V));
    GRADIENT_RECT fine[] = {{0, 1}};
    EXPECT_FALSE(dc.GradientFill(vertices, 2, fine, 1, 2)); // triangles are not drawn
    EXPECT_FALSE(GradientFill(nullptr, vertices, 2, fine, 1, GRADIENT_FILL_RECT_V));
    CDC noContext;
    EXPECT_FALSE(noContext.GradientFill(vertices, 2, fine, 1, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 255, 255));
}

TEST(DrawText, SingleLineTopLeftClippedToItsRectangle) {
    const COLORREF white = RGB(255, 255, 255), red = RGB(200, 0, 0);
    CImageDC dc(200, 40, white);
    CFont font;
    font.Attach(CreateFontW(14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    dc.SelectObject(&font);
    dc.SetTextColor(red);
    dc.SetBkMode(TRANSPARENT);
    CRect rect(10, 5, 60, 39);
    const int height = dc.DrawText(CString(L"WWWWWWWWWWWWWWWWWWWW"), rect,
                                   DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    EXPECT_GT(height, 10);
    EXPECT_TRUE(Painted(dc, CRect(10, 5, 60, 22), white));
    // Nothing outside the rectangle: not left of it, not above it, not past its right edge.
    EXPECT_FALSE(Painted(dc, CRect(0, 0, 10, 40), white));
    EXPECT_FALSE(Painted(dc, CRect(0, 0, 200, 5), white));
    EXPECT_FALSE(Painted(dc, CRect(60, 0, 200, 40), white));
    // Single line: nothing below the first line.
    EXPECT_FALSE(Painted(dc, CRect(10, 24, 60, 40), white));
}

TEST(DrawText, BackgroundModeAndPrefixes) {
    const COLORREF white = RGB(255, 255, 255), blue = RGB(0, 0, 255);
    CImageDC opaque(100, 30, white);
    opaque.SetBkColor(blue);
    CRect rect(0, 0, 100, 30);
    opaque.DrawText(CString(L"..."), rect, DT_SINGLELINE);
    EXPECT_EQ(opaque.GetPixel(1, 1), blue); // opaque mode fills behind the text
    EXPECT_EQ(opaque.GetPixel(90, 25), white);

    // "&&" is one "&" unless prefixes are off, which makes the text wider.
    CImageDC measure(1, 1);
    CRect withPrefix(0, 0, 0, 0), noPrefix(0, 0, 0, 0);
    measure.DrawText(CString(L"A&&B"), withPrefix, DT_SINGLELINE | DT_CALCRECT);
    measure.DrawText(CString(L"A&&B"), noPrefix, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_GT(noPrefix.Width(), withPrefix.Width());
    EXPECT_GT(withPrefix.Height(), 0);
    EXPECT_EQ(measure.DrawText(nullptr, 3, rect, 0), 0);
}

// Painters reach a context through its handle: a context attached to an object comes back as
// that object, so that a derived one (a test's recording context) sees every text drawn.
TEST(DeviceContext, HandlesComeBackAsTheirObjects) {
    CImageDC image(10, 10);
    EXPECT_EQ(CDC::FromHandle(image.GetSafeHdc()), &image);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
    CDC other;
    EXPECT_FALSE(other.Attach(image.GetSafeHdc())); // one object to a context
    EXPECT_FALSE(other.Attach(nullptr));

    // A context no object holds gets a temporary one, the same for each call until let go.
    const HDC hMemory = ::CreateCompatibleDC(nullptr);
    CDC* pTemporary = CDC::FromHandle(hMemory);
    ASSERT_NE(pTemporary, nullptr);
    EXPECT_EQ(pTemporary->GetSafeHdc(), hMemory);
    EXPECT_EQ(CDC::FromHandle(hMemory), pTemporary);
    AfxDeleteTemporaryDCs();

    // Attached and detached again, the handle is no longer the object's.
    ASSERT_TRUE(other.Attach(hMemory));
    EXPECT_EQ(CDC::FromHandle(hMemory), &other);
    EXPECT_EQ(other.Detach(), hMemory);
    EXPECT_NE(CDC::FromHandle(hMemory), &other);
    AfxDeleteTemporaryDCs();
    EXPECT_TRUE(::DeleteDC(hMemory));
}

TEST(DeviceContext, SelectingAFontGivesBackTheOneBefore) {
    CImageDC dc(4, 4);
    const HFONT hFirst = dc.GetCurrentFont();
    ASSERT_NE(hFirst, nullptr); // a context starts with a font of its own
    CFont font;
    font.Attach(CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    EXPECT_EQ(dc.SelectObject(&font), hFirst);
    EXPECT_EQ(dc.GetCurrentFont(), font.m_hObject);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(::GetTextMetricsW(dc, &metrics));
    EXPECT_GE(metrics.tmAscent + metrics.tmDescent, 18); // the selected font measures the text
    EXPECT_EQ(dc.SelectObject(hFirst), font.m_hObject);
}
