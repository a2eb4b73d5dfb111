#include "OrloListCtrl.h"

#include "platform/Contrast.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>

namespace {

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour) {
    // Each 8-bit channel goes into the high byte of the vertex's 16-bit channel.
    return {x,
            y,
            static_cast<COLOR16>(GetRValue(colour) << 8),
            static_cast<COLOR16>(GetGValue(colour) << 8),
            static_cast<COLOR16>(GetBValue(colour) << 8),
            0};
}

constexpr COLORREF kSelectedPeak = RGB(205, 155, 155);
constexpr COLORREF kSelectedEdge = RGB(127, 90, 88);

struct RowColours {
    COLORREF peak;
    COLORREF edge;
};

RowColours ColoursOf(const DRAWITEMSTRUCT& dis) {
    if (dis.itemState & ODS_SELECTED) {
        return {kSelectedPeak, kSelectedEdge};
    }
    if (dis.itemID % 2 == 1) {
        return {RGB(238, 232, 205), RGB(219, 229, 162)};
    }
    return {RGB(235, 255, 230), RGB(215, 240, 225)};
}

// The rectangle the gradient fills: the row but its top and bottom pixel line.
CRect GradientRect(const DRAWITEMSTRUCT& dis) {
    return CRect(dis.rcItem.left, dis.rcItem.top + 1, dis.rcItem.right, dis.rcItem.bottom - 1);
}

LONG PeakLine(const CRect& rect) {
    return static_cast<LONG>(rect.top + (rect.bottom - rect.top) * 0.25);
}

// One 8-bit channel at step i of n, as GradientFill computes it from 16-bit vertex channels.
BYTE Channel(BYTE from, BYTE to, LONG i, LONG n) {
    const LONG a = LONG(from) << 8;
    const LONG b = LONG(to) << 8;
    return static_cast<BYTE>((a + (b - a) * i / n) >> 8);
}

COLORREF Between(COLORREF from, COLORREF to, LONG i, LONG n) {
    return RGB(Channel(GetRValue(from), GetRValue(to), i, n),
               Channel(GetGValue(from), GetGValue(to), i, n),
               Channel(GetBValue(from), GetBValue(to), i, n));
}

} // namespace

void FillRowGradient(CDC* pDC, CRect rect, COLORREF peak, COLORREF edge) {
    if (pDC == nullptr) {
        return;
    }
    const LONG yPeak = PeakLine(rect);
    GRADIENT_RECT band{0, 1};
    const TRIVERTEX upper[] = {Vertex(0, rect.top, edge), Vertex(rect.right, yPeak, peak)};
    pDC->GradientFill(upper, 2, &band, 1, GRADIENT_FILL_RECT_V);
    const TRIVERTEX lower[] = {Vertex(rect.right, yPeak, peak), Vertex(0, rect.bottom, edge)};
    pDC->GradientFill(lower, 2, &band, 1, GRADIENT_FILL_RECT_V);
}

void PaintRowBackground(LPDRAWITEMSTRUCT pDIS) {
    if (pDIS == nullptr) {
        return;
    }
    pDIS->rcItem.left += 10;
    const RowColours colours = ColoursOf(*pDIS);
    FillRowGradient(CDC::FromHandle(pDIS->hDC), GradientRect(*pDIS), colours.peak, colours.edge);
}

void DrawRowFocusFrame(CDC* pDC, const CRect& row) {
    if (pDC == nullptr) {
        return;
    }
    // One pixel inside the gradient, which leaves the row's top and bottom line unpainted.
    const CRect frame(row.left + 1, row.top + 2, row.right - 1, row.bottom - 2);
    if (frame.Width() < 3 || frame.Height() < 3) {
        return;
    }
    constexpr COLORREF kFrame = RGB(0, 0, 0);
    constexpr LONG kDash = 2;
    for (LONG x = frame.left; x < frame.right; x += 2 * kDash) {
        const LONG right = std::min(x + kDash, frame.right);
        pDC->FillSolidRect(CRect(x, frame.top, right, frame.top + 1), kFrame);
        pDC->FillSolidRect(CRect(x, frame.bottom - 1, right, frame.bottom), kFrame);
    }
    for (LONG y = frame.top; y < frame.bottom; y += 2 * kDash) {
        const LONG bottom = std::min(y + kDash, frame.bottom);
        pDC->FillSolidRect(CRect(frame.left, y, frame.left + 1, bottom), kFrame);
        pDC->FillSolidRect(CRect(frame.right - 1, y, frame.right, bottom), kFrame);
    }
}

COLORREF RowBackgroundAt(const DRAWITEMSTRUCT& dis, int y) {
    const RowColours colours = ColoursOf(dis);
    const CRect rect = GradientRect(dis);
    const LONG yPeak = PeakLine(rect);
    if (y < yPeak) {
        return Between(colours.edge, colours.peak, std::max<LONG>(y - rect.top, 0),
                       std::max<LONG>(yPeak - rect.top, 1));
    }
    return Between(colours.peak, colours.edge, std::min<LONG>(y - yPeak, rect.bottom - yPeak),
                   std::max<LONG>(rect.bottom - yPeak, 1));
}

namespace {

// The look of a text in the lines top to bottom of the row: the shade of its colour nearest to
// it that stands out from every line of the gradient there, or a light one on a ground.
RowTextLook LookOfRowText(const DRAWITEMSTRUCT& dis, COLORREF colour, LONG top, LONG bottom) {
    const CRect painted = GradientRect(dis);
    top = std::max(top, painted.top);
    bottom = std::min(bottom, painted.bottom);
    if (top >= bottom) {
        return {colour, false};
    }
    double darkest = 1.0;
    double lightest = 0.0;
    for (LONG y = top; y < bottom; ++y) {
        const double l = RelativeLuminance(RowBackgroundAt(dis, y));
        darkest = std::min(darkest, l);
        lightest = std::max(lightest, l);
    }
    // A little above the guideline, so that rounding never takes a text below it.
    constexpr double kTarget = kLegibleContrast + 0.1;
    std::optional<COLORREF> shade = ShadeForContrast(colour, true, darkest, lightest, kTarget);
    if (!shade) {
        shade = ShadeForContrast(colour, false, darkest, lightest, kTarget);
    }
    if (shade) {
        return {*shade, false};
    }
    const double edge = RelativeLuminance(ColoursOf(dis).edge);
    return {ShadeForContrast(colour, false, edge, edge, kTarget).value_or(RGB(255, 255, 255)),
            true};
}

// The lines a single line of text's letters take, top to bottom, from the union of their
// glyphs' ink, and where the text ends; a pixel more each way, for antialiasing.
struct InkExtent {
    LONG top;
    LONG bottom; // exclusive
    LONG right;  // exclusive
};

InkExtent InkOf(HDC hDC, const CString& text, const CRect& rect, LONG ascent) {
    LONG above = 0; // ink above the baseline, upwards
    LONG below = 0; // the lowest ink's bottom, upwards (negative below the baseline)
    bool anyInk = false;
    constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (int i = 0; i < text.GetLength(); ++i) {
        GLYPHMETRICS glyph{};
        if (std::iswspace(static_cast<wint_t>(text[i])) ||
            ::GetGlyphOutlineW(hDC, static_cast<UINT>(text[i]), GGO_METRICS, &glyph, 0, nullptr,
                               &kIdentity) == GDI_ERROR ||
            glyph.gmBlackBoxY == 0) {
            continue;
        }
        const LONG top = glyph.gmptGlyphOrigin.y;
        const LONG bottom = top - static_cast<LONG>(glyph.gmBlackBoxY);
        above = anyInk ? std::max(above, top) : top;
        below = anyInk ? std::min(below, bottom) : bottom;
        anyInk = true;
    }
    SIZE extent{};
    ::GetTextExtentPoint32W(hDC, text.GetString(), text.GetLength(), &extent);
    const LONG baseline = rect.top + ascent;
    return {baseline - above - 1, baseline - below + 1,
            std::min<LONG>(rect.right, rect.left + extent.cx + 1)};
}

// The text as a single line of rect shows it, with an ellipsis where it is cut.
CString ShownText(HDC hDC, const CString& text, CRect rect, UINT nFormat) {
    // The text is written back with its ellipsis, which takes up to four characters more.
    std::wstring buffer(text.GetString(), static_cast<size_t>(text.GetLength()));
    buffer.resize(buffer.size() + 4, L'\0');
    ::DrawTextW(hDC, buffer.data(), text.GetLength(), rect,
                nFormat | DT_CALCRECT | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    return CString(buffer.c_str());
}

} // namespace

void DrawRowText(CDC* pDC, const DRAWITEMSTRUCT& dis, const CString& text, CRect rect, UINT nFormat,
                 COLORREF colour) {
    if (pDC == nullptr) {
        return;
    }
    if (text.IsEmpty()) {
        pDC->SetTextColor(colour);
        pDC->DrawText(text, rect, nFormat);
        return;
    }
    const HDC hDC = pDC->GetSafeHdc();
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(hDC, &metrics);
    auto* pList = dynamic_cast<COrloListCtrlCore*>(CWnd::FromHandlePermanent(dis.hwndItem));
    // Measured only when it may not fit: shaping the text is the dear part.
    SIZE extent{};
    const bool cut = (nFormat & DT_SINGLELINE) != 0 &&
                     LONG(text.GetLength()) * metrics.tmMaxCharWidth > rect.Width() &&
                     ::GetTextExtentPoint32W(hDC, text.GetString(), text.GetLength(), &extent) &&
                     extent.cx > rect.Width();
    if (cut && pList != nullptr) {
        pList->NoteCutText(dis.itemID, text);
    }
    // The lines the letters may take: the font's line from the top of rect. Every text of
    // one colour on the same lines of rows of one kind looks alike, so the list keeps the look.
    const LONG top = rect.top;
    const LONG bottom = std::min<LONG>(rect.bottom, rect.top + metrics.tmHeight + 1);
    const COrloListCtrlCore::TextLookKey key{colour, ColoursOf(dis).peak, top - dis.rcItem.top,
                                             bottom - dis.rcItem.top,
                                             dis.rcItem.bottom - dis.rcItem.top};
    const RowTextLook look =
        pList != nullptr
            ? pList->LookOf(key, [&] { return LookOfRowText(dis, colour, top, bottom); })
            : LookOfRowText(dis, colour, top, bottom);
    if (look.ground) {
        const CString shown =
            cut && (nFormat & DT_END_ELLIPSIS) ? ShownText(hDC, text, rect, nFormat) : text;
        // Behind the letters alone, clear of the texts on the lines above and below.
        const InkExtent ink = InkOf(hDC, shown, rect, metrics.tmAscent);
        const CRect painted = GradientRect(dis);
        pDC->FillSolidRect(CRect(rect.left - 2, std::max(ink.top, painted.top), ink.right + 2,
                                 std::min(ink.bottom, painted.bottom)),
                           ColoursOf(dis).edge);
    }
    pDC->SetTextColor(look.shade);
    pDC->DrawText(text, rect, nFormat);
}
