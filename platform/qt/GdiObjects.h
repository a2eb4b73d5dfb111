#pragma once
// What the drawing handles name in the layer over Qt, and the conversions between GDI's values
// and Qt's. Only the layer's sources (and tests of the layer itself) include this.

#include "platform/WinApi.h"

#include <QColor>
#include <QFont>
#include <QString>

struct HFONT__ {
    QFont font;
};

struct HBRUSH__ {
    COLORREF colour;
};

QColor ToQColor(COLORREF colour);
COLORREF FromQColor(const QColor& colour);
// Text as shown without mnemonic marks: "&x" shows "x", "&&" shows "&".
QString StripMnemonics(const QString& text);
// Windows faces are rarely installed here: each is mapped once to a face that is, so Qt never
// searches its font aliases for a missing family (which costs up to a second).
QString MapFontFace(LPCWSTR pszFaceName);
