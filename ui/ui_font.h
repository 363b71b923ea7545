#pragma once

#include <QFont>

namespace kavenda {

// The interface face: a compact sans-serif of 8 points, chosen so every
// caption and value fits the fixed twip layouts at 96 dpi.
QFont interfaceFont();

// The interface face at another size, for headings and captions.
QFont interfaceFont(double points, bool bold);

}  // namespace kavenda
