#pragma once

#include "progressive/progressive_design.h"

namespace kavenda {

// Width (mm) of the zone with astigmatism below `threshold` (D) on the lens
// row at height y (mm), as read on a lensmeter: stepping out from the
// centre line by 0.1 mm (first at 0.1 mm, never at 0) until the astigmatism
// reaches the threshold or the step reaches the rim, and doubling the
// distance found, since both designs are symmetric about x = 0. A zone
// already too astigmatic at the first step gives 0.2 mm. A row outside the
// lens (|y| > 25 mm) throws CalcError.
double calcCylWidth(const ProgressiveDesign& design, double y, double threshold);

}  // namespace kavenda
