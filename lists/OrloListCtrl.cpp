#include "OrloListCtrl.h"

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

struct RowColours {
    COLORREF peak;
    COLORREF edge;
};

RowColours ColoursOf(const DRAWITEMSTRUCT& dis) {
    if (dis.itemState & ODS_SELECTED) {
        return {RGB(205, 155, 155), RGB(127, 90, 88)};
    }
    if (dis.itemID % 2 == 1) {
        return {RGB(238, 232, 205), RGB(219, 229, 162)};
    }
    return {RGB(235, 255, 230), RGB(215, 240, 225)};
}

} // namespace

void FillRowGradient(CDC* pDC, CRect rect, COLORREF peak, COLORREF edge) {
    if (pDC == nullptr) {
        return;
    }
    const LONG yPeak = static_cast<LONG>(rect.top + (rect.bottom - rect.top) * 0.25);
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
    const CRect rect(pDIS->rcItem.left, pDIS->rcItem.top + 1, pDIS->rcItem.right,
                     pDIS->rcItem.bottom - 1);
    const RowColours colours = ColoursOf(*pDIS);
    FillRowGradient(CDC::FromHandle(pDIS->hDC), rect, colours.peak, colours.edge);
}
