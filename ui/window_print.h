#pragma once

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kavenda {

// Prints what `draw` paints onto the printer the user chose, and says
// whether the printout came out whole. A printout to a PDF file is painted
// in memory and written with writeAtomically, so that a file the disk cannot
// hold is reported as a failure and an old file of that name survives it;
// a real printer reports its own failures. `draw` says whether it could
// paint at all.
bool printPages(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& draw);

// Prints an image of the whole window, scaled to fit the printable page and
// keeping its proportions. Returns false when the printout failed.
bool printWindowImage(QWidget& window, QPrinter& printer);

}  // namespace kavenda
