// Brushes and the system colours: solid brushes made by the program, and the shared stock
// brushes of the system colours, which are never deleted.

#include "GdiObjects.h"

#include <iterator>
#include <memory>

namespace {

constexpr int kSysColorCount = 31;

// Maps a system colour index to its RGB value; any index not listed, including ones out of range,
// gets RGB(240, 240, 240).
constexpr COLORREF SysColor(int nIndex) {
    switch (nIndex) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
        return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    default:
        return RGB(240, 240, 240);
    }
}

// The constexpr constructor lets g_stockBrushes be constant-initialised, so the brushes exist
// before any dynamic initialisation runs.
struct StockBrushes {
    HBRUSH__ brushes[kSysColorCount];
    constexpr StockBrushes() : brushes{} {
        for (int i = 0; i < kSysColorCount; ++i) {
            brushes[i].colour = SysColor(i);
        }
    }
};

StockBrushes g_stockBrushes;

// A brush is stock when its address lies inside g_stockBrushes' array.
bool IsStockBrush(HBRUSH hBrush) {
    return hBrush >= std::begin(g_stockBrushes.brushes) &&
           hBrush < std::end(g_stockBrushes.brushes);
}

} // namespace

// Ownership passes to the caller and ends in DeleteBrush, which frees it with the matching
// unique_ptr.
HBRUSH CreateSolidBrush(COLORREF colour) {
    auto hBrush = std::make_unique<HBRUSH__>();
    hBrush->colour = colour;
    return hBrush.release();
}

BOOL afx_internal::DeleteBrush(HBRUSH hBrush) {
    if (hBrush == nullptr) {
        return FALSE;
    }
    // Stock brushes report TRUE but are never freed.
    if (!IsStockBrush(hBrush)) {
        const std::unique_ptr<HBRUSH__> owned(hBrush);
    }
    return TRUE;
}

COLORREF GetSysColor(int nIndex) {
    return SysColor(nIndex);
}

HBRUSH GetSysColorBrush(int nIndex) {
    // Out-of-range indexes, such as -1 or kSysColorCount, give nullptr.
    return nIndex >= 0 && nIndex < kSysColorCount ? &g_stockBrushes.brushes[nIndex] : nullptr;
}
