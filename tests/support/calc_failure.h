#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>

namespace kavenda {

// What a window shows after a calculation that failed, for the tests.

// The calculation-error box's text: the routine, the reason as a sentence
// of its own, then where to report it.
inline QString calcErrorText(const QString& routine, const QString& reason)
{
    return "Windows encountered an error in the '" + routine + "' routine.\r" + reason
           + "\rPlease report program bug to support@kavenda.org.";
}

// The named value labels of a window all read "not available".
inline void expectNotAvailable(const QWidget& window, std::initializer_list<const char*> labels)
{
    for (const char* name : labels) {
        const auto* label = window.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8("\u2014")) << name;
    }
}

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
