#pragma once

#include <QIcon>

namespace kavenda {

// The program's icon (the desktop entry's), drawn from its SVG at the sizes
// window managers and task bars ask for. Every window and dialog carries it.
QIcon programIcon();

}  // namespace kavenda
