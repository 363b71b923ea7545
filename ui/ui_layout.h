#pragma once

#include <QRect>

namespace kavenda {

// Window layouts are measured in twips, 1/1440 inch: 15 twips make one pixel
// at 96 dpi. Qt scales these logical pixels on high-DPI screens.
constexpr int twips(int value) { return (value + 7) / 15; }

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

}  // namespace kavenda
