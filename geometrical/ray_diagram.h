#pragma once

#include "geometrical/element_image.h"
#include "geometrical/optical_element.h"

#include <vector>

namespace kavenda {

// A straight piece of a ray on the diagram: x in metres along the axis,
// y in millimetres of height.
struct DiagramSegment {
    double x1;
    double y1;
    double x2;
    double y2;
};

// The object or the image arrow with its three construction rays: the nodal
// ray, the ray parallel to the axis, and the ray through the focal point.
// On the object side the rays run from the arrow tip to the first principal
// plane (or the first nodal point); on the image side from the second
// principal plane (or the second nodal point) to the arrow tip.
struct ConjugateConstruction {
    double position = 0.0;    // m, foot of the arrow on the axis
    double distance = 0.0;    // m, from its principal plane (l or l')
    double height = 0.0;      // mm, arrow tip (h or h')
    bool isVirtual = false;   // arrow and rays are then only extensions of real rays
    // The construction rays; real or virtual as the arrow is.
    std::vector<DiagramSegment> rays;
    // The focal ray extended back to its focal point when the arrow lies
    // between that point and its principal plane: always a virtual extension.
    std::vector<DiagramSegment> focalExtensions;
    // For a virtual arrow, the real parts of its three rays on the other side
    // of the element's planes.
    std::vector<DiagramSegment> realRays;
};

struct RayDiagram {
    ConjugateConstruction object;
    ConjugateConstruction image;
};

// The ray construction of an image. The object is virtual when it lies to the
// right of P (light converging on it); the image is virtual when light in
// image space diverges from it: to the left of P' for a lens or surface, to
// the right of the mirror for a mirror (n2 < 0). The focal ray is left out
// when its arrow lies within 0.01 m of its focal plane, where the ray would
// run parallel to the axis; focal extensions are left out for a power of
// 0.001 D or less, whose focal points lie kilometres away.
RayDiagram constructRayDiagram(const OpticalElement& element, const ElementImage& image);

}  // namespace kavenda
