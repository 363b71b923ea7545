#pragma once

#include "progressive/progressive_design.h"

#include <array>

namespace kavenda {

// Closed-form model progressive surfaces.
//
// Both designs are built on one vertical profile laid along the corridor
// coordinate v = y - drpHeight + L/2 (mm), which is +L/2 at the DRP, -L/2 at
// the NRP and 0 half way. The progression zone is |v| <= b with
// b = L/2 + 1.5 mm, so it starts 1.5 mm above the DRP and ends 1.5 mm below
// the NRP. Over it the curvature ramps from 0 to the full add as a
// polynomial of degree h (the hardness), in two mirrored halves:
//
//        K(v)
//     cC |___________
//        |           `-.
//  cC/2  |              X            v > b : flat distance zone
//        |               `-._        v < -b: near zone of full add
//      0 +-------------------`------
//       -b              0           b
//
// A harder design (larger h) keeps K near 0 and near cC over more of the
// corridor and packs the change into its middle.
//
// Curvatures are in 1/m, lengths and heights in mm. A zero divisor (a
// refractive index of 1, or a hardness that makes (h + 1)(h + 2) vanish)
// throws CalcError.

// Sag S(v) of the vertical profile (mm). Its second derivative is
// 0.001 * K(v) taken with the sag amplitude cS = (A + 0.05) / (n - 1):
// zero above the progression, a parabola of curvature 0.001 * cS per mm
// below it, with height, slope and curvature continuous at v = b, 0 and -b.
double calcSagProfile(const ProgressiveDesign& design, double v);

// Cross curvature K(v) (1/m) with the amplitude cC = (A + 0.0625) / (n - 1):
// 0 for v > b, cC / 2 at v = 0, cC for v < -b.
double calcCurvatureProfile(const ProgressiveDesign& design, double v);

// Height z (mm) of the surface at the lens point (x, y), mm:
//  - Volk-Spratt: z = (S(v + x) + S(v - x)) / 2, the profile laid along both
//    diagonals, so that along x = 0 the surface is free of astigmatism;
//  - elephant trunk: z = S(v) + 0.0005 K(v) x^2, every horizontal section a
//    parabola of curvature K(v) / 1000 per mm;
//  - any other type: z = 0.
// Both designs are even in x.
double calcSurfaceHeight(const ProgressiveDesign& design, double x, double y);

// The curvature ramp of one profile with its constants worked out once.
struct Ramp {
    double b;              // half-length of the progression zone, mm
    double amplitude;      // c, curvature reached below the progression, 1/m
    int degree;            // h, the hardness
    double halfAmplitude;  // c / 2, 1/m
    double halfMilliC;     // 0.0005 c: sag per mm^2 of the curvature c
    double peakSag;        // 0.0005 c b^2 / F, F = (h + 1)(h + 2): the upper half's sag at v = 0
    double lift;           // 0.001 c b^2 / F: lifts the lower half to meet it
};

// Heights z(x + i s, y + j s) of the thirteen points |i| + |j| <= 2 around a
// point, s being the stencil's step.
class StencilHeights {
public:
    double at(int i, int j) const { return z_[index(i, j)]; }
    void set(int i, int j, double z) { z_[index(i, j)] = z; }

private:
    static constexpr int index(int i, int j) { return 5 * (i + 2) + j + 2; }
    std::array<double, 25> z_{};
};

// The surface of one design with the constants of its profiles worked out
// once, so that the many heights of a map cost no division of design values
// and no general power function (the ramp's powers are whole: wholePower).
class ProgressiveSurface {
public:
    // Throws CalcError where calcSurfaceHeight would for every point.
    explicit ProgressiveSurface(const ProgressiveDesign& design);

    double height(double x, double y) const;
    // The thirteen heights around (x, y), each the one height() gives; the
    // elephant trunk's profile values are taken once for each of the five rows.
    StencilHeights stencilHeights(double x, double y, double step) const;

private:
    double corridorCoordinate(double y) const;

    SurfaceType type_;
    double drpHeight_;
    double halfCorridor_;
    Ramp sag_{};
    Ramp cross_{};
};

}  // namespace kavenda
