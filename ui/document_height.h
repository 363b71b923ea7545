#pragma once

class QTextDocument;

namespace kavenda {

// A height in pixels that the document cannot exceed when laid out in lines
// `width` pixels wide, found from its fonts and text alone, without laying
// it out: each paragraph's lines as tall as 1.5 times its largest font size
// (a line is about 1.2 times), every character as wide as its font size (an
// em, the width of the widest letters and of ideographs; a tab as wide as a
// tab stop), and each line filled only half, as when every word is a little
// wider than half a line. Linear in the document's size.
double documentHeightBound(const QTextDocument& document, double width);

}  // namespace kavenda
