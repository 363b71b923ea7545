#pragma once

#include "geometrical/optical_element.h"

#include <vector>

namespace kavenda {

// One horizontal strip of an element's outline, mirrored about the axis.
struct OutlineStrip {
    double height;  // y, mm; the strip is drawn at +y and at -y
    double front;   // x of the front edge, m
    double back;    // x of the back edge, m
};

// A schematic outline of the element for an aperture of D mm, as strips every
// half millimetre from the axis to the rim (D/2).
//
// Each surface sags by 0.025 m per dioptre of its power between the centre
// and the rim, following a parabola (y/D)^2, whatever its real radius: a
// 3 D thin lens is drawn 0.075 m thick at the centre. A positive surface
// bulges outwards, a negative one is hollow. The centre thickness is drawn to
// scale, half of it on each side of the centre.
//
// A mirror has only its front surface, whose power is -Fe: a concave mirror
// curves its rim towards the incident light.
std::vector<OutlineStrip> elementOutline(const OpticalElement& element, double aperture);

}  // namespace kavenda
