#pragma once

#include "common/input_field.h"

namespace kavenda {

// The three elements the ray diagram can show, numbered as their options
// (1 + the option's index).
enum class ElementType { lens = 1, mirror = 2, surface = 3 };

// One optical element in paraxial (Gaussian) optics.
//
// Light travels from left to right. Axial positions are in metres along the
// axis from the centre of the element (for a lens, the midpoint between its
// vertices), positive to the right; a distance from a principal plane is
// positive when the point lies to the right of the plane. A radius is
// positive when its centre of curvature lies to the right of the vertex.
// A mirror sends the light back, which the image space index -1 expresses:
// with it the vergence relations of lenses and surfaces hold unchanged.
struct OpticalElement {
    // The numbers a user sets, with their ranges, steps and start values.
    static constexpr InputField equivalentPowerField{"Power", "D", -5.0, 5.0, 0.25, 3.0};
    static constexpr InputField thicknessField{"Thickness", "mm", 0.0, 150.0, 5.0, 0.0};

    ElementType type = ElementType::lens;
    double equivalentPower = 0.0;       // Fe, D
    double thickness = 0.0;             // t, mm (lens only)
    double refractiveIndex = 0.0;       // n of the lens material
    double indexBefore = 1.0;           // n1 of object space
    double indexAfter = 1.0;            // n2 of image space: 1 lens, -1 mirror, n surface
    double frontSurfacePower = 0.0;     // F1, D
    double backSurfacePower = 0.0;      // F2, D (0 for mirror and surface)
    double frontRadius = 0.0;           // r1, m
    double backRadius = 0.0;            // r2, m (0 for mirror and surface)
    double centreOfCurvature = 0.0;     // C, m (0 for the lens, which has two)
    double firstPrincipalPoint = 0.0;   // P, m
    double secondPrincipalPoint = 0.0;  // P', m
    double firstFocalLength = 0.0;      // f, m from P to the first focal point
    double secondFocalLength = 0.0;     // f', m from P' to the second focal point
    double firstNodalPoint = 0.0;       // N, m
    double secondNodalPoint = 0.0;      // N', m
};

// The cardinal points of an element of the given type from its equivalent
// power (D), its centre thickness (mm, lens only) and the material's
// refractive index.
//
// A lens is given equal front and back surface powers F that make up the
// equivalent power of a thick lens in air, Fe = 2F - (t/n)F^2. Its
// principal points lie (t/n)F2/Fe behind the front vertex and (t/n)F1/Fe
// before the back vertex; the nodal points coincide with them because the
// lens stands in air. A spherical mirror has its principal points at the
// vertex and its nodal points at the centre of curvature, where a ray
// returns along itself; a single refracting surface likewise has its nodal
// points at its centre of curvature.
//
// Zero power is held off by a tiny floor so that focal lengths stay finite:
// -0.0001 D for the lens and +0.0001 D for the mirror and the surface. A lens
// surface power under 0.01 D is raised to +0.01 D (a radius of some 50 m),
// the back surface then taking the rest of the equivalent power.
// Throws CalcError on an arithmetic failure, which the slider ranges exclude.
OpticalElement calcCardinalPoints(ElementType type, double power, double thickness,
                                  double refractiveIndex);

// Positions of the focal points, m.
inline double firstFocalPoint(const OpticalElement& e)
{
    return e.firstPrincipalPoint + e.firstFocalLength;
}

inline double secondFocalPoint(const OpticalElement& e)
{
    return e.secondPrincipalPoint + e.secondFocalLength;
}

}  // namespace kavenda
