#pragma once

#include <QImage>

namespace kavenda {

// The analyses pictured on the main menu's buttons.
enum class MenuSubject { optical, spectral, prescription, geometrical, tscherning, progressive };

// The 270 × 80 picture of a main menu button: a small drawing of the subject
// at the left and, to its right, the analysis window's heading in bold black
// capitals on two lines ("OPTICAL" above "ANALYSIS"), on white. The image is
// at the screen's device pixel ratio; its device-independent size is 270 × 80.
QImage menuPicture(MenuSubject subject);

}  // namespace kavenda
