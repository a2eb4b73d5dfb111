// GDI over QPainter: device contexts over a painter or a bitmap, text, gradients, bitmaps and
// the measurements of fonts. A context keeps the state GDI keeps (text and background colour,
// background mode, font, and a memory context's bitmap); without a painter it keeps that state
// only, as the control-colour messages need.

#include "GdiObjects.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Reads the first four bytes, so only handles this layer created (fonts, brushes and bitmaps) may
// be passed. SelectObject and DeleteObject dispatch on the result.
GdiKind KindOf(HGDIOBJ hObject) {
    // Every object the layer makes starts with its kind.
    return *static_cast<const GdiKind*>(hObject);
}

// The font of a context that was given none: the dialogs' face, 13 pixels high.
HFONT DefaultFont() {
    // Built once on first use and shared by every context without a font. DeleteObject recognises
    // this address and never frees it.
    static HFONT__ font = [] {
        HFONT__ f;
        f.font = QFont(MapFontFace(L"MS Shell Dlg"));
        f.font.setPixelSize(13);
        return f;
    }();
    return &font;
}

// Returns null for a null context and for a context with neither painter nor bitmap, such as the
// screen's or a fresh memory context.
QPainter* PainterOf(HDC hDC) {
    if (hDC == nullptr) {
        return nullptr;
    }
    // A memory context paints on its bitmap again after a pixel was read.
    if (hDC->painter == nullptr && hDC->bitmap != nullptr) {
        hDC->ownPainter = std::make_unique<QPainter>(&hDC->bitmap->image);
        hDC->painter = hDC->ownPainter.get();
    }
    return hDC->painter;
}

// Ends a memory context's painting, so that its bitmap can be read or let go.
void EndPainting(HDC hDC) {
    // Only a painter the context owns is ended, so a PainterDC's borrowed painter is left alone.
    // The next PainterOf opens a fresh one.
    if (hDC->ownPainter) {
        hDC->ownPainter.reset();
        hDC->painter = nullptr;
    }
}

const QFont& FontOf(HDC hDC) {
    // A null context or one without a selected font falls back to the default font.
    const HFONT hFont = hDC != nullptr && hDC->font != nullptr ? hDC->font : DefaultFont();
    return hFont->font;
}

// One channel at step i of n between two 16-bit values, as 8 bits.
int Channel(COLOR16 from, COLOR16 to, LONG i, LONG n) {
    // Example: from 0x0000 to 0xFF00 at step 1 of 2 gives 0x7F80, shifted to 127. The last step
    // drawn is n-1, so the second colour is approached but not reached.
    const LONG value = LONG(from) + (LONG(to) - LONG(from)) * i / n;
    return static_cast<int>(value >> 8);
}

// Fills the rectangle between two vertices, the colour changing along one axis only: one
// solid line (or column) per step, the first vertex's colour at the top (or left).
void FillGradientRect(QPainter& painter, const TRIVERTEX& a, const TRIVERTEX& b, bool vertical) {
    const LONG x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const LONG y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // A rectangle with zero width or height draws nothing.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // One step per pixel along the gradient's axis: vertices at y 10 and 14 give 4 rows with i
    // from 0 to 3.
    const LONG steps = vertical ? y1 - y0 : x1 - x0;
    for (LONG i = 0; i < steps; ++i) {
        const QColor colour(Channel(a.Red, b.Red, i, steps), Channel(a.Green, b.Green, i, steps),
                            Channel(a.Blue, b.Blue, i, steps));
        painter.fillRect(vertical ? QRect(x0, y0 + i, x1 - x0, 1) : QRect(x0 + i, y0, 1, y1 - y0),
                         colour);
    }
}

} // namespace

// Example: RECT{0, 0, 10, 5} becomes a 10×5 QRect covering x 0 to 9.
QRect ToQRect(const RECT& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

RECT ToRect(const QRect& rect) {
    // QRect(0, 0, 10, 5).right() is 9, so right becomes 10 again.
    return RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

QColor ToQColor(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF FromQColor(const QColor& colour) {
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()),
               static_cast<BYTE>(colour.blue()));
}

QString StripMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An ampersand is dropped and the character after it is kept, so "&&" yields "&". A lone
        // ampersand at the end is kept because nothing follows it.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

namespace afx_internal {

PainterDC::PainterDC(QPainter* pPainter) {
    // The painter is borrowed, and ownPainter stays empty. EndPainting therefore never ends it,
    // and SelectObject refuses bitmaps for this context.
    m_dc.painter = pPainter;
}

const QImage* BitmapImage(HDC hDC) {
    if (hDC == nullptr || hDC->bitmap == nullptr) {
        return nullptr;
    }
    // Painting is ended before the image is handed out, and the next drawing call reopens a
    // painter through PainterOf.
    EndPainting(hDC);
    return &hDC->bitmap->image;
}

} // namespace afx_internal

// ---- State -------------------------------------------------------------------------------------

COLORREF SetTextColor(HDC hDC, COLORREF colour) {
    // A null context yields CLR_INVALID. Otherwise the new colour is stored and the old one
    // returned.
    return hDC != nullptr ? std::exchange(hDC->textColour, colour) : CLR_INVALID;
}

COLORREF GetTextColor(HDC hDC) {
    return hDC != nullptr ? hDC->textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hDC, COLORREF colour) {
    return hDC != nullptr ? std::exchange(hDC->bkColour, colour) : CLR_INVALID;
}

COLORREF GetBkColor(HDC hDC) {
    return hDC != nullptr ? hDC->bkColour : CLR_INVALID;
}

int SetBkMode(HDC hDC, int mode) {
    // Any mode other than TRANSPARENT or OPAQUE is refused with 0, leaving the mode as it was.
    return hDC != nullptr && (mode == TRANSPARENT || mode == OPAQUE)
               ? std::exchange(hDC->bkMode, mode)
               : 0;
}

int GetBkMode(HDC hDC) {
    return hDC != nullptr ? hDC->bkMode : 0;
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject) {
    if (hDC == nullptr || hObject == nullptr) {
        return nullptr;
    }
    switch (KindOf(hObject)) {
    case GdiKind::Font: {
        // With no font selected, the default font is returned as the previous one, so selecting it
        // back restores the same look.
        HFONT previous = hDC->font != nullptr ? hDC->font : DefaultFont();
        hDC->font = static_cast<HFONT>(hObject);
        return previous;
    }
    case GdiKind::Bitmap: {
        // Refused for the screen's context and for one over a borrowed painter. A memory context
        // passes even while its own painter is active.
        if (hDC->screen || (hDC->painter != nullptr && !hDC->ownPainter)) {
            return nullptr; // only a memory context draws on a bitmap
        }
        // Ending the old painter first keeps it from drawing into the previous bitmap. The next
        // PainterOf opens a painter over the new one.
        EndPainting(hDC);
        return std::exchange(hDC->bitmap, static_cast<HBITMAP>(hObject));
    }
    // Brushes and any other kind cannot be selected and yield null.
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hDC, UINT type) {
    if (hDC == nullptr) {
        return nullptr;
    }
    switch (type) {
    case OBJ_FONT:
        return hDC->font != nullptr ? hDC->font : DefaultFont();
    case OBJ_BITMAP:
        return hDC->bitmap;
    default:
        return nullptr;
    }
}

// ---- Text --------------------------------------------------------------------------------------

int DrawTextW(HDC hDC, LPCWSTR pszText, int nCount, LPRECT pRect, UINT nFormat) {
    if (hDC == nullptr || pszText == nullptr || pRect == nullptr) {
        return 0;
    }
    // A negative count means the text ends at its terminating null.
    const int length = nCount < 0 ? static_cast<int>(std::wcslen(pszText)) : nCount;
    QString text = QString::fromWCharArray(pszText, length);
    // Unless DT_NOPREFIX is given, mnemonic marks are removed rather than underlined.
    if ((nFormat & DT_NOPREFIX) == 0) {
        text = StripMnemonics(text);
    }
    const QFont& font = FontOf(hDC);
    const QFontMetrics metrics(font);
    const QRect rect = ToQRect(*pRect);

    int flags = Qt::TextSingleLine;
    if ((nFormat & DT_SINGLELINE) == 0) {
        // Several lines wrap at words only with DT_WORDBREAK; otherwise they break only at
        // newlines.
        flags = (nFormat & DT_WORDBREAK) ? Qt::TextWordWrap : 0;
    }
    flags |= (nFormat & DT_CENTER)  ? Qt::AlignHCenter
             : (nFormat & DT_RIGHT) ? Qt::AlignRight
                                    : Qt::AlignLeft;
    // Vertical centring and bottom alignment apply to single lines only.
    const bool single = (nFormat & DT_SINGLELINE) != 0;
    flags |= (single && (nFormat & DT_VCENTER))  ? Qt::AlignVCenter
             : (single && (nFormat & DT_BOTTOM)) ? Qt::AlignBottom
                                                 : Qt::AlignTop;
    if (nFormat & DT_END_ELLIPSIS) {
        // A negative rectangle width is treated as zero.
        text = metrics.elidedText(text, Qt::ElideRight, std::max(rect.width(), 0));
        // Written back only when the length is known. At most length+3 characters are copied, so
        // the terminator still fits in length+4.
        if ((nFormat & DT_MODIFYSTRING) != 0 && nCount >= 0) {
            // The caller's buffer has room for the text and four characters more.
            const std::wstring shown = text.toStdWString();
            const size_t room = static_cast<size_t>(length) + 4;
            const size_t n = std::min(shown.size(), room - 1);
            auto* buffer = const_cast<LPWSTR>(pszText);
            std::wmemcpy(buffer, shown.data(), n);
            buffer[n] = L'\0';
        }
    }

    // Laying the text out twice is the dear part of drawing it: measure only when needed.
    const bool measure = (nFormat & DT_CALCRECT) || hDC->bkMode == OPAQUE || !single;
    const QRect bounds = measure ? metrics.boundingRect(rect, flags, text) : QRect();
    const int height = measure ? bounds.height() : metrics.height();
    // Only right and bottom move, to the measured size from left and top; nothing is drawn.
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + bounds.width();
        pRect->bottom = pRect->top + bounds.height();
        return height;
    }
    QPainter* painter = PainterOf(hDC);
    // A context that only keeps state returns the height without drawing.
    if (painter == nullptr) {
        return height;
    }
    // Qt clips the text to the rectangle unless told not to.
    const bool clip = (nFormat & DT_NOCLIP) == 0;
    if (hDC->bkMode == OPAQUE) {
        // The background covers the text's bounds, clipped to the rectangle unless DT_NOCLIP is
        // given.
        painter->fillRect(clip ? bounds & rect : bounds, ToQColor(hDC->bkColour));
    }
    painter->setFont(font);
    painter->setPen(ToQColor(hDC->textColour));
    painter->drawText(rect, flags | (clip ? 0 : Qt::TextDontClip), text);
    return height;
}

BOOL GetTextExtentPoint32W(HDC hDC, LPCWSTR pszString, int nCount, LPSIZE pSize) {
    // A null string with a count of zero is accepted and measures zero width. A negative count is
    // refused.
    if (hDC == nullptr || pSize == nullptr || (pszString == nullptr && nCount > 0) || nCount < 0) {
        return FALSE;
    }
    const QFontMetrics metrics(FontOf(hDC));
    pSize->cx = metrics.horizontalAdvance(QString::fromWCharArray(pszString, nCount));
    // The height is the font's line height, whatever the text.
    pSize->cy = metrics.height();
    return TRUE;
}

BOOL GetTextMetricsW(HDC hDC, LPTEXTMETRICW pMetrics) {
    if (hDC == nullptr || pMetrics == nullptr) {
        return FALSE;
    }
    const QFont& font = FontOf(hDC);
    const QFontMetrics metrics(font);
    *pMetrics = TEXTMETRICW{};
    pMetrics->tmAscent = metrics.ascent();
    pMetrics->tmDescent = metrics.descent();
    // The zero-initialisation above leaves internal leading, overhang and the other unset fields
    // at 0.
    pMetrics->tmHeight = metrics.ascent() + metrics.descent();
    pMetrics->tmExternalLeading = metrics.leading();
    pMetrics->tmAveCharWidth = metrics.averageCharWidth();
    pMetrics->tmMaxCharWidth = metrics.maxWidth();
    pMetrics->tmWeight = font.weight();
    pMetrics->tmItalic = font.italic() ? 1 : 0;
    return TRUE;
}

DWORD GetGlyphOutlineW(HDC hDC, UINT uChar, UINT uFormat, LPGLYPHMETRICS pMetrics, DWORD, void*,
                       const MAT2*) {
    // Only metrics are produced; the buffer and the matrix are ignored. Success returns 0 because
    // no outline bytes are written.
    if (hDC == nullptr || uFormat != GGO_METRICS || pMetrics == nullptr) {
        return GDI_ERROR;
    }
    const QFontMetrics metrics(FontOf(hDC));
    // Only one UTF-16 code unit is measured; a wider value is truncated.
    const wchar_t character = static_cast<wchar_t>(uChar);
    const QString glyph = QString::fromWCharArray(&character, 1);
    const QRect ink = metrics.tightBoundingRect(glyph);
    pMetrics->gmBlackBoxX = static_cast<UINT>(ink.width());
    pMetrics->gmBlackBoxY = static_cast<UINT>(ink.height());
    // Qt's y grows downwards, so the top is negated: ink starting 9 pixels above the baseline (top
    // -9) gives an origin y of 9.
    pMetrics->gmptGlyphOrigin = POINT{ink.left(), -ink.top()};
    pMetrics->gmCellIncX = static_cast<short>(metrics.horizontalAdvance(glyph));
    pMetrics->gmCellIncY = 0;
    return 0;
}

// ---- Filling -----------------------------------------------------------------------------------

int FillRect(HDC hDC, const RECT* pRect, HBRUSH hBrush) {
    // PainterOf runs first so that a memory context reopens its painter. Without a painter, the
    // call still reports success.
    QPainter* painter = PainterOf(hDC);
    if (pRect == nullptr || hBrush == nullptr) {
        return 0;
    }
    if (painter != nullptr) {
        painter->fillRect(ToQRect(*pRect), ToQColor(hBrush->colour));
    }
    return 1;
}

BOOL GradientFill(HDC hDC, PTRIVERTEX pVertices, ULONG nVertices, void* pMesh, ULONG nMesh,
                  ULONG ulMode) {
    QPainter* painter = PainterOf(hDC);
    if (painter == nullptr || pVertices == nullptr || pMesh == nullptr ||
        (ulMode != GRADIENT_FILL_RECT_V && ulMode != GRADIENT_FILL_RECT_H)) {
        return FALSE;
    }
    const auto* pRects = static_cast<const GRADIENT_RECT*>(pMesh);
    // All indices are checked before anything is drawn, so a mesh with one bad index draws
    // nothing.
    for (ULONG i = 0; i < nMesh; ++i) {
        if (pRects[i].UpperLeft >= nVertices || pRects[i].LowerRight >= nVertices) {
            return FALSE;
        }
    }
    for (ULONG i = 0; i < nMesh; ++i) {
        FillGradientRect(*painter, pVertices[pRects[i].UpperLeft], pVertices[pRects[i].LowerRight],
                         ulMode == GRADIENT_FILL_RECT_V);
    }
    return TRUE;
}

// ---- Contexts and bitmaps ----------------------------------------------------------------------

HDC CreateCompatibleDC(HDC) {
    // The new context has no painter or bitmap, black text on white, an opaque background and the
    // default font. The argument is ignored.
    return std::make_unique<HDC__>().release();
}

BOOL DeleteDC(HDC hDC) {
    // The screen's context is static and cannot be deleted.
    if (hDC == nullptr || hDC->screen) {
        return FALSE;
    }
    // The context is freed on return, after EndPainting has run on it. A selected bitmap is not
    // freed and still needs DeleteObject.
    const std::unique_ptr<HDC__> owned(hDC);
    EndPainting(hDC);
    return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pInfo, UINT usage, void** ppBits, HANDLE, DWORD) {
    // Only uncompressed 32-bit bitmaps with a positive width and a nonzero height are made; the
    // absolute height is used.
    if (pInfo == nullptr || usage != DIB_RGB_COLORS || pInfo->bmiHeader.biBitCount != 32 ||
        pInfo->bmiHeader.biCompression != BI_RGB || pInfo->bmiHeader.biWidth <= 0 ||
        pInfo->bmiHeader.biHeight == 0) {
        return nullptr;
    }
    auto bitmap = std::make_unique<HBITMAP__>();
    // Rows of blue, green, red and an unused byte, as a 32-bit DIB has them.
    bitmap->image =
        QImage(pInfo->bmiHeader.biWidth, std::abs(pInfo->bmiHeader.biHeight), QImage::Format_RGB32);
    bitmap->image.fill(Qt::black);
    if (ppBits != nullptr) {
        *ppBits = bitmap->image.bits();
    }
    return bitmap.release();
}

COLORREF GetPixel(HDC hDC, int x, int y) {
    const QImage* image = afx_internal::BitmapImage(hDC);
    // Coordinates outside the image, or a context without a bitmap, give CLR_INVALID.
    return image != nullptr && image->valid(x, y) ? FromQColor(image->pixelColor(x, y))
                                                  : CLR_INVALID;
}

HDC GetDC(HWND hWnd) {
    // The screen's context: its properties, and a state of its own.
    static HDC__ screen = [] {
        HDC__ dc;
        dc.screen = true;
        return dc;
    }();
    // Only a null window gets the shared screen context; any window gets null.
    return hWnd == nullptr ? &screen : nullptr;
}

int ReleaseDC(HWND, HDC) {
    // Nothing is released, because the screen's context is static.
    return 1;
}

BOOL DeleteObject(HGDIOBJ hObject) {
    if (hObject == nullptr) {
        return FALSE;
    }
    switch (KindOf(hObject)) {
    case GdiKind::Font:
        // Deleting the default font succeeds but leaves it alive for the contexts that use it.
        if (hObject != DefaultFont()) {
            const std::unique_ptr<HFONT__> owned(static_cast<HFONT>(hObject));
        }
        return TRUE;
    case GdiKind::Brush:
        return afx_internal::DeleteBrush(static_cast<HBRUSH>(hObject));
    case GdiKind::Bitmap: {
        // The bitmap is freed together with its image.
        const std::unique_ptr<HBITMAP__> owned(static_cast<HBITMAP>(hObject));
        return TRUE;
    }
    }
    // Reached only for a kind value outside the three the layer creates.
    return FALSE;
}
