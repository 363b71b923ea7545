#pragma once

#include "ui/atomic_write.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace kavenda {

class PlotSurface;

// Writes what `draw` draws on the plot as an SVG drawing (a name ending in
// .svg, in any case) or else a PDF document, atomically. `draw` makes the same drawing calls as
// the screen, so lines stay paths, texts stay text and fills stay fills; a
// picture the plot paints (a colour map) is embedded as a picture. The page
// is the plot's size on the screen in points, and a pixel of pen or font
// on the screen is as large on the page. The screen image is left alone.
WriteResult saveVectorDrawing(PlotSurface& plot, const QString& path, const std::function<void()>& draw);

// The SVG drawing saveVectorDrawing writes, in memory (for the clipboard);
// empty when it could not be drawn.
QByteArray svgDrawing(PlotSurface& plot, const std::function<void()>& draw);

}  // namespace kavenda
