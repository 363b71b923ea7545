#pragma once

namespace kavenda {

// The eye turns about its centre of rotation, this far behind the cornea (mm):
// the stop of every lens looked through by a turning eye.
inline constexpr double kCenterOfRotationBehindCornea = 13.5;

}  // namespace kavenda
