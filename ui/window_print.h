#pragma once

class QPrinter;
class QWidget;

namespace kavenda {

// Prints an image of the whole window, scaled to fit the printable page and
// keeping its proportions. Returns false when the printer could not start.
bool printWindowImage(QWidget& window, QPrinter& printer);

}  // namespace kavenda
