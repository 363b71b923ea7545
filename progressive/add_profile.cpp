/*
 * Samples the mean add at each whole millimetre of y along x = 0 through one analyser; a point
 * whose analysis fails stores 0.
 */
#include "progressive/add_profile.h"

#include "progressive/point_optics.h"

namespace kavenda {

AddProfile calcAddProfile(const ProgressiveDesign& design)
{
    AddProfile profile;
    const PointAnalyser analyse(design, kDefaultPupilRadius);
    for (int y = kProfileBottom; y <= kProfileTop; ++y)
        profile.meanAdd[y - kProfileBottom] = analyse(0.0, y).meanAdd;
    return profile;
}

}  // namespace kavenda
