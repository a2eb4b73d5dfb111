#include "GdiObjects.h"
#include "platform/DC.h"

#include <algorithm>
#include <QFontMetrics>

QColor ToQColor(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF FromQColor(const QColor& colour) {
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()),
               static_cast<BYTE>(colour.blue()));
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    return std::exchange(m_textColour, colour);
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    return std::exchange(m_bkColour, colour);
}

int CDC::SetBkMode(int mode) {
    return (mode == TRANSPARENT || mode == OPAQUE) ? std::exchange(m_bkMode, mode) : 0;
}

HFONT CDC::SelectObject(HFONT hFont) {
    return std::exchange(m_hFont, hFont);
}

QFont CDC::CurrentFont() const {
    if (m_hFont != nullptr) {
        return m_hFont->font;
    }
    static const QFont defaultFont = [] {
        QFont font(MapFontFace(L"MS Shell Dlg"));
        font.setPixelSize(13);
        return font;
    }();
    return defaultFont;
}

QString StripMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

int CDC::DrawText(const CString& text, LPRECT pRect, UINT nFormat) {
    return DrawText(text.GetString(), text.GetLength(), pRect, nFormat);
}

int CDC::DrawText(LPCWSTR pszText, int nCount, LPRECT pRect, UINT nFormat) {
    if (pszText == nullptr || pRect == nullptr) {
        return 0;
    }
    const int length = nCount < 0 ? static_cast<int>(std::wcslen(pszText)) : nCount;
    QString text = QString::fromWCharArray(pszText, length);
    if ((nFormat & DT_NOPREFIX) == 0) {
        text = StripMnemonics(text);
    }
    const QFont font = CurrentFont();
    const QFontMetrics metrics(font);
    CRect rect(*pRect);

    int flags = Qt::TextSingleLine;
    if ((nFormat & DT_SINGLELINE) == 0) {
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
        text = metrics.elidedText(text, Qt::ElideRight, std::max<LONG>(rect.Width(), 0));
    }

    // Laying the text out twice is the dear part of drawing it: measure only when needed.
    const bool measure = (nFormat & DT_CALCRECT) || m_bkMode == OPAQUE || !single;
    const QRect bounds = measure ? metrics.boundingRect(rect.ToQRect(), flags, text) : QRect();
    const int height = measure ? bounds.height() : metrics.height();
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + bounds.width();
        pRect->bottom = pRect->top + bounds.height();
        return height;
    }
    if (m_pPainter == nullptr) {
        return height;
    }
    // Qt clips the text to the rectangle unless told not to.
    const bool clip = (nFormat & DT_NOCLIP) == 0;
    if (m_bkMode == OPAQUE) {
        m_pPainter->fillRect(clip ? bounds & rect.ToQRect() : bounds, ToQColor(m_bkColour));
    }
    m_pPainter->setFont(font);
    m_pPainter->setPen(ToQColor(m_textColour));
    m_pPainter->drawText(rect.ToQRect(), flags | (clip ? 0 : Qt::TextDontClip), text);
    return height;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
    if (m_pPainter != nullptr) {
        m_pPainter->fillRect(CRect(rect).ToQRect(), ToQColor(colour));
    }
}

namespace {

// One channel at step i of n between two 16-bit values, as 8 bits.
int Channel(COLOR16 from, COLOR16 to, LONG i, LONG n) {
    const LONG value = LONG(from) + (LONG(to) - LONG(from)) * i / n;
    return static_cast<int>(value >> 8);
}

// Fills the rectangle between two vertices, the colour changing along one axis only: one
// solid line (or column) per step, the first vertex's colour at the top (or left).
void FillGradientRect(QPainter& painter, const TRIVERTEX& a, const TRIVERTEX& b, bool vertical) {
    const LONG x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const LONG y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const LONG steps = vertical ? y1 - y0 : x1 - x0;
    for (LONG i = 0; i < steps; ++i) {
        const QColor colour(Channel(a.Red, b.Red, i, steps), Channel(a.Green, b.Green, i, steps),
                            Channel(a.Blue, b.Blue, i, steps));
        painter.fillRect(vertical ? QRect(x0, y0 + i, x1 - x0, 1) : QRect(x0 + i, y0, 1, y1 - y0),
                         colour);
    }
}

} // namespace

BOOL CDC::GradientFill(const TRIVERTEX* pVertices, ULONG nVertices, const void* pMesh, ULONG nMesh,
                       DWORD dwMode) {
    if (m_pPainter == nullptr || pVertices == nullptr || pMesh == nullptr ||
        (dwMode != GRADIENT_FILL_RECT_V && dwMode != GRADIENT_FILL_RECT_H)) {
        return FALSE;
    }
    const auto* pRects = static_cast<const GRADIENT_RECT*>(pMesh);
    for (ULONG i = 0; i < nMesh; ++i) {
        if (pRects[i].UpperLeft >= nVertices || pRects[i].LowerRight >= nVertices) {
            return FALSE;
        }
    }
    for (ULONG i = 0; i < nMesh; ++i) {
        FillGradientRect(*m_pPainter, pVertices[pRects[i].UpperLeft],
                         pVertices[pRects[i].LowerRight], dwMode == GRADIENT_FILL_RECT_V);
    }
    return TRUE;
}

BOOL GradientFill(HDC hDC, PTRIVERTEX pVertices, ULONG nVertices, void* pMesh, ULONG nMesh,
                  ULONG dwMode) {
    return hDC == nullptr
               ? FALSE
               : CDC::FromHandle(hDC)->GradientFill(pVertices, nVertices, pMesh, nMesh, dwMode);
}

CImageDC::CImageDC(int width, int height, COLORREF background)
    : m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    m_image.fill(ToQColor(background));
    m_painter = std::make_unique<QPainter>(&m_image);
    SetPainter(m_painter.get());
}

CImageDC::~CImageDC() {
    SetPainter(nullptr);
}

const QImage& CImageDC::Image() {
    if (m_painter) {
        SetPainter(nullptr);
        m_painter.reset();
    }
    return m_image;
}

COLORREF CImageDC::GetPixel(int x, int y) {
    const QImage& image = Image();
    return image.valid(x, y) ? FromQColor(image.pixelColor(x, y)) : 0xFFFFFFFF;
}

HDC GetDC(HWND hWnd) {
    static CDC screen;
    return hWnd == nullptr ? screen.GetSafeHdc() : nullptr;
}

int ReleaseDC(HWND, HDC) {
    return 1;
}
