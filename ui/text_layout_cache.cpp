#include "ui/text_layout_cache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QTextLine>
#include <cmath>

namespace kavenda {
namespace {

// Lines are not wrapped: QPainter::drawText gives an unwrapped line this
// width too.
constexpr qreal kUnwrappedLineWidth = 0x01000000;

// Lays the text out in lines as QPainter::drawText does: a newline starts a
// line, each line starts on a whole pixel below the last one plus the
// font's leading.
std::shared_ptr<QTextLayout> layOut(const QString& text, const QFont& font, QPaintDevice* device)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(lines, font, device);
    QTextOption option = layout->textOption();
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(layout->font()).leading();
    qreal height = -leading;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(kUnwrappedLineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0.0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

}  // namespace

void TextLayoutCache::draw(QPainter& painter, const QPointF& topLeft, const QString& text, const QFont& font)
{
    const QTextLayout& layout =
        *layouts_.get(Key{text, font}, [&] { return layOut(text, font, painter.device()); });
    for (int i = 0; i < layout.lineCount(); ++i)
        layout.lineAt(i).draw(&painter, topLeft);
}

void TextLayoutCache::endRedraw()
{
    layouts_.endRedraw();
}

void TextLayoutCache::clear()
{
    layouts_.clear();
}

}  // namespace kavenda
