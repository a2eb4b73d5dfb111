/*
 * Maps GDI font requests onto Qt fonts. MapFontFace swaps common Windows dialog faces, and an
 * empty name, for one installed face, and CreateFontW uses it to build a QFont. CreateFontW
 * returns the QFont wrapped in a heap HFONT__ that DeleteObject frees. GetDeviceCaps reports the
 * primary screen's logical resolution.
 */
#include "GdiObjects.h"

#include <algorithm>
#include <memory>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr const wchar_t* kMappedFaces[] = {L"Tahoma",         L"Trebuchet MS",  L"MS Shell Dlg",
                                           L"MS Shell Dlg 2", L"MS Sans Serif", L"Segoe UI"};
// Installed with the program's packages (fonts-dejavu-core).
const QString kInstalledFace = QStringLiteral("DejaVu Sans");

double ScreenDpi() {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    // Without a QGuiApplication, or without a primary screen, the usual 96 dots per inch is
    // assumed.
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

QString MapFontFace(LPCWSTR pszFaceName) {
    const CString face(pszFaceName);
    for (const wchar_t* mapped : kMappedFaces) {
        // The match ignores case, so "tahoma" maps too.
        if (face.CompareNoCase(mapped) == 0) {
            return kInstalledFace;
        }
    }
    // An empty name maps to the installed face, and any other unmapped name is passed to Qt as
    // given.
    return face.IsEmpty() ? kInstalledFace : QString::fromWCharArray(face, face.GetLength());
}

HFONT CreateFontW(int nHeight, int, int, int, int fnWeight, DWORD fdwItalic, DWORD fdwUnderline,
                  DWORD fdwStrikeOut, DWORD, DWORD, DWORD, DWORD, DWORD, LPCWSTR pszFaceName) {
    QFont font(MapFontFace(pszFaceName));
    // Zero asks for the default weight. Any other value is clamped to 100–900 on GDI's scale,
    // where FW_NORMAL is 400 and FW_BOLD 700, so 50 becomes 100 and 1000 becomes 900.
    font.setWeight(fnWeight == 0 ? QFont::Normal
                                 : static_cast<QFont::Weight>(std::clamp(fnWeight, 100, 900)));
    font.setItalic(fdwItalic != 0);
    font.setUnderline(fdwUnderline != 0);
    font.setStrikeOut(fdwStrikeOut != 0);
    font.setStyleStrategy(QFont::PreferDefault);
    // A negative height is the em itself. A height of zero leaves Qt's default size.
    if (nHeight < 0) {
        font.setPixelSize(-nHeight);
    } else if (nHeight > 0) {
        // A positive height is the whole cell (ascent plus descent): scale the em to fit it.
        font.setPixelSize(nHeight);
        const double cell = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
        if (cell > 0) {
            // Example: nHeight 20 gives a cell of 23.0 pixels at 20 px, so 20*20/23 + 0.5 = 17.89
            // and the em becomes 17. The minimum of 1 keeps the size valid.
            font.setPixelSize(std::max(1, static_cast<int>(nHeight * nHeight / cell + 0.5)));
        }
    }
    // The caller owns the handle and frees it with DeleteObject.
    auto hFont = std::make_unique<HFONT__>();
    hFont->font = font;
    return hFont.release();
}

// Both X and Y report the vertical resolution rounded, so 143.6 gives 144. Every other index gives
// 0, whatever the context.
int GetDeviceCaps(HDC, int index) {
    // Every context here is the screen's, or draws for it.
    return index == LOGPIXELSX || index == LOGPIXELSY ? static_cast<int>(ScreenDpi() + 0.5) : 0;
}
