/*
 * Maps a file name's extension to a plot format by searching a fixed table, ignoring case. A name
 * whose extension is not in the table gets no format, and the refusal text lists the accepted
 * extensions.
 */
#include "ui/plot_file_format.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace kavenda {
namespace {

// Six entries for five formats, since both "jpg" and "jpeg" map to jpeg.
constexpr std::array<std::pair<const char*, PlotFileFormat>, 6> kExtensions = {{
    {"bmp", PlotFileFormat::bitmap},
    {"png", PlotFileFormat::png},
    {"jpg", PlotFileFormat::jpeg},
    {"jpeg", PlotFileFormat::jpeg},
    {"svg", PlotFileFormat::svg},
    {"pdf", PlotFileFormat::pdf},
}};

}  // namespace

std::optional<PlotFileFormat> plotFileFormat(const QString& path)
{
    // The suffix is the text after the last dot, so "plot.tar.PNG" gives png, and a name without a
    // dot gives an empty suffix that matches no entry.
    const QString extension = QFileInfo(path).suffix();
    for (const auto& [name, format] : kExtensions) {
        if (extension.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

QString unknownPlotFormatReason()
{
    return QStringLiteral("a plot is saved as a .bmp, .png, .jpg, .svg or .pdf file");
}

}  // namespace kavenda
