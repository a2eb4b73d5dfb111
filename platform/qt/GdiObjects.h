#pragma once
// What the drawing handles name in the layer over Qt, and the conversions between GDI's values
// and Qt's. Only the layer's sources (and tests of the layer itself) include this.

#include "platform/WinApi.h"

#include <cstdint>
#include <memory>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

// Each object the layer makes starts with its kind, so that a HGDIOBJ tells what it is.
enum class GdiKind : std::uint32_t { Font = 0x464E5431, Brush = 0x42525331, Bitmap = 0x424D5031 };

struct HFONT__ {
    GdiKind kind = GdiKind::Font;
    QFont font;
};

struct HBRUSH__ {
    GdiKind kind = GdiKind::Brush;
    COLORREF colour = 0;
};

struct HBITMAP__ {
    GdiKind kind = GdiKind::Bitmap;
    QImage image;
};

// A device context: a painter to draw with (none: it keeps its state only), a memory
// context's bitmap and the painter over it, and the state GDI keeps.
struct HDC__ {
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    HBITMAP bitmap = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    HFONT font = nullptr; // the default font
    bool screen = false;
};

QColor ToQColor(COLORREF colour);
COLORREF FromQColor(const QColor& colour);
// Text as shown without mnemonic marks: "&x" shows "x", "&&" shows "&".
QString StripMnemonics(const QString& text);
// Windows faces are rarely installed here: each is mapped once to a face that is, so Qt never
// searches its font aliases for a missing family (which costs up to a second).
QString MapFontFace(LPCWSTR pszFaceName);

// GDI's rectangles end before right and bottom; Qt's include them.
QRect ToQRect(const RECT& rect);
RECT ToRect(const QRect& rect);

namespace afx_internal {

// A device context over a painter while the object lives, for the layer's own painting.
class PainterDC {
public:
    explicit PainterDC(QPainter* pPainter);
    PainterDC(const PainterDC&) = delete;
    PainterDC& operator=(const PainterDC&) = delete;
    HDC get() { return &m_dc; }

private:
    HDC__ m_dc;
};

// A memory context's bitmap, its painting ended so that it can be read; null for another.
const QImage* BitmapImage(HDC hDC);
// Stock brushes are never deleted.
BOOL DeleteBrush(HBRUSH hBrush);

} // namespace afx_internal
