/*
 * Bounds a text document's laid-out height by estimating each paragraph on its own and summing the
 * results. For each block, paragraphExtent walks its fragments to total the width of its text on
 * one line and find its largest em. documentHeightBound then divides that width by a half-filled
 * usable line to count wrapped lines, adds explicit line separators and the paragraph's own line,
 * and multiplies by 1.5 em.
 */
#include "ui/document_height.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kLineHeightPerEm = 1.5;
constexpr double kAdvancePerEm = 1.0;
constexpr double kLineFilled = 0.5;

struct ParagraphExtent {
    double width = 0;      // of its text on one line, in pixels
    double largestEm = 0;  // pixels
    int lineBreaks = 0;
};

ParagraphExtent paragraphExtent(const QTextBlock& block, double defaultEm, double tabWidth)
{
    ParagraphExtent extent{0, defaultEm, 0};
    for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run) {
        const QTextFragment fragment = run.fragment();
        const double points = fragment.charFormat().fontPointSize();
        // A fragment with no point size of its own takes the document's default em.
        const double em = points > 0 ? points * kPixelsPerPoint : defaultEm;
        extent.largestEm = std::max(extent.largestEm, em);
        const QString text = fragment.text();
        const auto tabs = text.count(QLatin1Char('\t'));
        extent.lineBreaks += static_cast<int>(text.count(QChar::LineSeparator));
        // For example, 10 characters including 2 tabs, at a 16 px em with an 80 px tab stop, give
        // 8*16 + 2*80 = 288 px.
        extent.width += static_cast<double>(text.size() - tabs) * em * kAdvancePerEm
                        + static_cast<double>(tabs) * tabWidth;
    }
    return extent;
}

}  // namespace

double documentHeightBound(const QTextDocument& document, double width)
{
    const QFont font = document.defaultFont();
    // A font sized in pixels reports a point size of -1, so its pixel size serves as the em.
    const double defaultEm = font.pointSizeF() > 0 ? font.pointSizeF() * kPixelsPerPoint : font.pixelSize();
    const double tabWidth = document.defaultTextOption().tabStopDistance();
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const ParagraphExtent extent = paragraphExtent(block, defaultEm, tabWidth);
        const QTextBlockFormat format = block.blockFormat();
        // A line narrower than a character still holds one.
        const double lineWidth = std::max(width - format.leftMargin() - format.rightMargin()
                                              - std::abs(format.textIndent()),
                                          extent.largestEm * kAdvancePerEm)
                                 * kLineFilled;
        // With width 600, no margins and a 16 px em, lineWidth is 300, so 900 px of text gives 1 +
        // 0 + 3 = 4 lines and 96 px. An empty paragraph still counts one line.
        const double lines = 1 + extent.lineBreaks + std::ceil(extent.width / lineWidth);
        height += lines * extent.largestEm * kLineHeightPerEm;
    }
    return height;
}

}  // namespace kavenda
