#pragma once

#include "geometrical/element_image.h"
#include "geometrical/optical_element.h"

#include <string>

namespace kavenda {

// What the parameter panel shows of an element. Positions and the radius are
// in millimetres from the element centre; a principal plane more than 5 m off
// reads "Infinity" and a radius longer than 5 m reads "Infinite".
struct ElementPanel {
    std::string caption;     // "Lens Element", "Mirror Element" or "Surface Element"
    std::string power;       // Fe, D
    std::string principal1;  // P, mm
    std::string principal2;  // P', mm
    std::string radius;      // r1, mm
    std::string thickness;   // t, mm
};

// The panel's caption for an element type.
std::string elementCaption(ElementType type);

ElementPanel elementPanel(const OpticalElement& element);

// The lateral magnification as a percentage, or "---" when the image lies
// more than 5 m from P' (the object is at or near the focal plane).
std::string magnificationText(const ElementImage& image);

}  // namespace kavenda
