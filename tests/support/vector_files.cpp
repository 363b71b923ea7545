/*
 * Test helpers that read back saved SVG and PDF output. SVG files are rendered with Qt's SVG
 * renderer or scanned with an XML stream reader. PDF files are read as raw bytes: their
 * Flate-compressed streams are found by regular expression and inflated with qUncompress. Page
 * text and page images come from the external pdftotext and pdftoppm tools when these are on the
 * path. The pixel helpers work on RGB32 copies of the images, and no state is shared beyond
 * function-local static expressions.
 */
#include "tests/support/vector_files.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace kavenda {
namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so every caller then finds nothing and
    // returns its empty result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// qUncompress takes zlib data after a 4-byte big-endian size hint; it grows
// its buffer past a hint too small.
QByteArray inflate(const QByteArray& zlibData)
{
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(1u << 16, framed.data());
    return qUncompress(framed + zlibData);
}

}  // namespace

QImage renderSvg(const QString& path, const QSize& pixels)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QImage();
    // The white fill keeps transparent areas white, which is the background that inkBounds skips.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QStringList svgTexts(const QString& path)
{
    QStringList texts;
    QXmlStreamReader xml(readAll(path));
    while (!xml.atEnd()) {
        // Text in nested child elements is joined in, and reading ends at the closing tag, so the
        // loop resumes after it.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return texts;
}

QSizeF svgSizeMm(const QString& path)
{
    QXmlStreamReader xml(readAll(path));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg")) {
            auto mm = [&](const char* name) {
                // Every "mm" is removed before parsing, so "210mm" gives 210, while another unit
                // such as "px" fails to parse and gives 0.
                return xml.attributes().value(QLatin1String(name)).toString().remove("mm").toDouble();
            };
            return QSizeF(mm("width"), mm("height"));
        }
    }
    // With no <svg> element the size is invalid, at -1 by -1.
    return QSizeF();
}

QByteArray pdfContent(const QString& path)
{
    const QByteArray pdf = readAll(path);
    QByteArray content;
    // This matches a dictionary naming /FlateDecode with no further '>' before its closing ">>",
    // then the stream keyword and its line end; the data starts right after.
    static const QRegularExpression stream(R"(/FlateDecode[^>]*>>\s*stream\r?\n)");
    // Latin-1 maps each byte to one character, so match offsets are also byte offsets into pdf.
    for (auto it = stream.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype start = match.capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", start);
        // When no "endstream" follows, indexOf gives -1 and the stream is skipped.
        if (end > start)
            content += inflate(pdf.mid(start, end - start)) + '\n';
    }
    return content;
}

int pdfTextObjects(const QString& path)
{
    static const QRegularExpression begin(R"((^|\s)BT\s)");
    // Requiring whitespace or the start before BT, and whitespace after it, keeps longer tokens
    // that end in BT from counting.
    return static_cast<int>(QString::fromLatin1(pdfContent(path)).count(begin));
}

QSizeF pdfPageSize(const QString& path)
{
    // Only boxes with a 0 0 origin match, and the first match in the file wins; "[0 0 595 842]"
    // gives 595 by 842 points.
    static const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(readAll(path)));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

std::optional<QString> pdfToText(const QString& path)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return std::nullopt;
    QProcess process;
    // The "-" argument sends the text to standard output.
    process.start("pdftotext", {path, "-"});
    if (!process.waitForFinished())
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::optional<QImage> pdfPageImage(const QString& path, int dpi)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        return std::nullopt;
    QProcess process;
    // -singlefile renders the first page only and writes path + "-page.png" with no page-number
    // suffix.
    process.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", path, path + "-page"});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return std::nullopt;
    QImage page(path + "-page.png");
    if (page.isNull())
        return std::nullopt;
    return page;
}

QRect inkBounds(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QRect bounds;
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        for (int column = 0; column < rgb.width(); ++column)
            if ((line[column] & 0xffffff) != 0xffffff)
                bounds |= QRect(column, row, 1, 1);
    }
    return bounds;
}

double differingShare(const QImage& a, const QImage& b, int tolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // Images of different sizes, or null ones, count as wholly different.
    if (x.size() != y.size() || x.isNull())
        return 1.0;
    long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            // Example: (10,200,30) against (12,190,30) gives 10, which is counted when tolerance
            // is below 10.
            const int most = std::max({std::abs(qRed(p[column]) - qRed(q[column])),
                                       std::abs(qGreen(p[column]) - qGreen(q[column])),
                                       std::abs(qBlue(p[column]) - qBlue(q[column]))});
            differing += most > tolerance;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

}  // namespace kavenda
