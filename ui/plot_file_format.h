#pragma once

#include <QString>
#include <optional>

namespace kavenda {

// The kinds of file a plot is saved as, each named by its file extension:
// pictures of the screen image (.bmp, .png, .jpg or .jpeg) and drawings made
// of lines and texts (.svg, .pdf).
enum class PlotFileFormat { bitmap, png, jpeg, svg, pdf };

// The save dialog's list of file types, the bitmap first: it is the default.
inline constexpr char kPlotFileFilter[] =
    "Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf";

// The format a file name's extension names, in any case; none for a name
// with another extension or none at all.
std::optional<PlotFileFormat> plotFileFormat(const QString& path);

// Why a name that plotFileFormat refuses cannot be written, for the save
// error: the extensions a plot can be saved with.
QString unknownPlotFormatReason();

}  // namespace kavenda
