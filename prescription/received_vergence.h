#pragma once

#include "prescription/spherocylinder.h"
#include "prescription/worn_lens.h"

namespace kavenda {

// What a worn lens gives the eye that looks through it, found by tracing
// one real ray and the narrow pencil about it.
//
// The line of sight is the ray from a distant object that, after the lens,
// passes through the back vertex B and reaches the centre of rotation Q. It
// is traced backwards from Q: towards B, refracted at B into the glass
// (the back surface's normal there is the optical axis), on to the front
// sphere, refracted out into the air.
//
// The pencil about it is then carried forwards as the curvature matrix K of
// its wavefront (1/mm, positive converging) in two unit directions across
// the ray. Symbols:
//     d, d'     unit ray directions before and after a surface
//     N         unit surface normal, pointing along the light
//     n, n'     indices before and after (air 1, glass n)
//     t1, t2    a tangent basis of the surface at the ray's point, t2
//               perpendicular to the plane of incidence
//     T, T'     the 2 x 2 matrices taking a tangent displacement to its
//               coordinates across d and across d' (entries e_i . t_j)
//     S         the surface's curvature in the tangent basis (1/o for the
//               front sphere; the principal curvatures along and across
//               the cylinder axis for the toric back)
// Refraction (the generalized Coddington equation, from matching the
// second-order phase of both wavefronts along the surface; Kneisly 1964,
// and in dioptric power matrices Harris, Keating):
//     n' T'^T K' T' = n T^T K T + (n' cos i' - n cos i) S
// with cos i = d . N, cos i' = d' . N, and d' from Snell's law in vector
// form. Transfer over a distance s in one medium:
//     K' = K (I - s K)^-1.
// A plane wave (K = 0) enters the front, is carried through the glass to B,
// leaves the back, and is carried to where the ray crosses the sphere of
// radius R about Q. There its vergence matrix 1000 K (D) is taken in the
// eye's horizontal and vertical directions across the ray: h = Y x d
// normalised (horizontal, towards the nose), v = d x h (upwards).
//
// The result is what an eye turned along the line of sight receives, to be
// compared with the prescription's power matrix (xx along h, yy along v).
// Raises CalcError when the ray misses a surface or is totally reflected.
PowerMatrix receivedVergence(const WornLens& lens);

}  // namespace kavenda
