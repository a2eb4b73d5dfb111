#pragma once
// Contrast of text against its background, as the accessibility guidelines measure it: the
// relative luminance of each colour, and their ratio from 1:1 to 21:1.

#include "WinTypes.h"

#include <optional>

// The contrast ordinary text needs to be legible for most readers.
inline constexpr double kLegibleContrast = 4.5;

// 0 for black to 1 for white, from the colour's sRGB channels.
double RelativeLuminance(COLORREF colour);
// (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(COLORREF a, COLORREF b);
double ContrastRatio(double luminanceA, double luminanceB);

// The colour nearest to `colour` on its way to black (bDarker) or to white that reaches `ratio`
// against every background whose luminance lies between darkest and lightest; none when
// black (or white) itself does not.
std::optional<COLORREF> ShadeForContrast(COLORREF colour, bool bDarker, double darkest,
                                         double lightest, double ratio = kLegibleContrast);
