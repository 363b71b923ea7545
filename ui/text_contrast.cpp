/*
 * Computes the relative luminance and contrast ratio of colours, and makes a colour readable by
 * mixing it in tenths towards white or black until it reaches the required contrast.
 */
#include "ui/text_contrast.h"

#include "common/srgb_curve.h"

#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

QColor mixed(const QColor& from, const QColor& to, double t)
{
    // Each channel is interpolated linearly and rounded, with t = 0.3 landing 30% of the way. The
    // result is opaque, because the three-argument QColor constructor sets alpha to 255.
    const auto channel = [t](int a, int b) { return static_cast<int>(std::lround(a + t * (b - a))); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

constexpr int kMixSteps = 10;

}  // namespace

double relativeLuminance(const QColor& color)
{
    // The sRGB luminance weights for the linearised channels. White gives 1 and black gives 0.
    return 0.2126 * srgbLinear(color.redF()) + 0.7152 * srgbLinear(color.greenF())
           + 0.0722 * srgbLinear(color.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The result runs from 1 (equal luminance) to 21 (black on white), whatever order the colours
    // are passed in.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& background, double minimumContrast)
{
    if (contrastRatio(text, background) >= minimumContrast)
        return text;
    // Mixing goes towards whichever extreme contrasts more with the background, with white winning
    // a tie.
    const QColor towards = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background)
                               ? QColor(Qt::white)
                               : QColor(Qt::black);
    // Steps 1 to 9 try mixes from 10% to 90%. If none of them reaches the contrast, the pure
    // extreme is returned below, even when it falls short too.
    for (int step = 1; step < kMixSteps; ++step) {
        const QColor candidate = mixed(text, towards, static_cast<double>(step) / kMixSteps);
        if (contrastRatio(candidate, background) >= minimumContrast)
            return candidate;
    }
    return towards;
}

}  // namespace kavenda
