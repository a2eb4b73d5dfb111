/*
 * Computes the relative luminance of sRGB colours and the contrast ratio of two luminances, and
 * finds a shade of a colour that keeps a required contrast against a whole range of backgrounds.
 * ShadeForContrast moves every channel in a straight line toward black or white and bisects how
 * far to go, testing each candidate with the same luminance and ratio.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(BYTE channel) {
    // Linearises one sRGB channel: up to 0.04045 of full scale the curve is a straight line, above
    // it a power of 2.4; 0 gives 0 and 255 gives 1.
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Rounds to the nearest value; with t between 0 and 1 the result lies between from and to, so it
// fits a byte, e.g. from 100 to 0 at 0.5 gives 50.
BYTE Mix(BYTE from, BYTE to, double t) {
    return static_cast<BYTE>(std::lround(from + (to - from) * t));
}

COLORREF Toward(COLORREF colour, BYTE target, double t) {
    return RGB(Mix(GetRValue(colour), target, t), Mix(GetGValue(colour), target, t),
               Mix(GetBValue(colour), target, t));
}

} // namespace

double RelativeLuminance(COLORREF colour) {
    return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) +
           0.0722 * Linear(GetBValue(colour));
}

double ContrastRatio(double luminanceA, double luminanceB) {
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

double ContrastRatio(COLORREF a, COLORREF b) {
    return ContrastRatio(RelativeLuminance(a), RelativeLuminance(b));
}

std::optional<COLORREF> ShadeForContrast(COLORREF colour, bool bDarker, double darkest,
                                         double lightest, double ratio) {
    const BYTE target = bDarker ? 0 : 255;
    // Dark text has least contrast against the darkest background, light text against the
    // lightest; and it must stay on its own side of each.
    const auto reaches = [&](COLORREF c) {
        const double l = RelativeLuminance(c);
        return bDarker ? l <= darkest && ContrastRatio(l, darkest) >= ratio
                       : l >= lightest && ContrastRatio(l, lightest) >= ratio;
    };
    if (reaches(colour)) {
        return colour;
    }
    // Moving toward the target only pushes luminance one way, so when the far end fails, no shade
    // on the way can pass either.
    if (!reaches(Toward(colour, target, 1.0))) {
        return std::nullopt;
    }
    double low = 0.0;
    double high = 1.0;
    // Sixteen halvings narrow the fraction to 1/65536, finer than one channel step; high always
    // reaches, so the colour returned meets the ratio.
    for (int i = 0; i < 16; ++i) {
        const double mid = (low + high) / 2;
        (reaches(Toward(colour, target, mid)) ? high : low) = mid;
    }
    return Toward(colour, target, high);
}
