#pragma once

#include <QColor>

namespace kavenda {

// Contrast of text on a background as the Web Content Accessibility
// Guidelines 2.x define it: (L1 + 0.05) / (L2 + 0.05) of the lighter and the
// darker colour's relative luminance L (sRGB, linearised). Ordinary text
// reads well from 4.5:1.
inline constexpr double kReadableContrast = 4.5;
// Marks that are not text (tick marks, outlines) show from 3:1 (WCAG 2.1,
// non-text contrast).
inline constexpr double kVisibleMarkContrast = 3.0;

double relativeLuminance(const QColor& color);
double contrastRatio(const QColor& a, const QColor& b);

// The colour itself where it reads on the background; otherwise it mixed
// towards white on a dark background (towards black on a light one) by the
// least step of a tenth that makes it read, keeping its hue.
QColor readableOn(const QColor& text, const QColor& background, double minimumContrast = kReadableContrast);

}  // namespace kavenda
