#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavenda {

// What the tests read back from a saved SVG drawing or PDF document.

// The SVG file rendered by Qt's SVG renderer onto a white image of that
// many pixels; a null image when the file does not parse.
QImage renderSvg(const QString& path, const QSize& pixels);
// The texts of the drawing's <text> elements, in document order.
QStringList svgTexts(const QString& path);
// The drawing's width and height attributes, in millimetres.
QSizeF svgSizeMm(const QString& path);

// The PDF file's content streams, inflated and joined.
QByteArray pdfContent(const QString& path);
// How many text objects (BT ... ET) the content streams hold.
int pdfTextObjects(const QString& path);
// The first page's media box, in points.
QSizeF pdfPageSize(const QString& path);
// The file's text as pdftotext reads it; nothing when pdftotext is absent.
std::optional<QString> pdfToText(const QString& path);

// The first page rendered by pdftoppm at that many pixels per inch; nothing
// when pdftoppm is absent or fails.
std::optional<QImage> pdfPageImage(const QString& path, int dpi);
// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage& image);

// The share of pixels, from 0 to 1, where two images of one size differ by
// more than `tolerance` in any channel.
double differingShare(const QImage& a, const QImage& b, int tolerance);

}  // namespace kavenda
