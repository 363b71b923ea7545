#pragma once

#include <QImage>

namespace kavenda {

// Whether a plot image shows nothing but a no-results line: every pixel
// white or a shade of its dark red text on white, and the text there.
inline bool showsOnlyNoResultsLine(const QImage& image)
{
    constexpr int kShadeTolerance = 3;
    constexpr int kTextPixels = 50;
    int text = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.green() - c.blue()) > kShadeTolerance || c.red() < c.green())
                return false;
            text += c.red() - c.green() > 60;
        }
    return text > kTextPixels;
}

}  // namespace kavenda
