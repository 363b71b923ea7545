// The point analysis differentiates the height numerically. Here its powers,
// astigmatism, axis and aberrations are checked against the same quantities
// formed from exact derivatives of the closed-form surfaces, obtained by
// differentiating each polynomial piece of the profiles by hand.

#include "common/angles.h"
#include "progressive/point_optics.h"
#include "tests/progressive/test_designs.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>
#include <array>
#include <cmath>

namespace kavenda {
namespace {

constexpr int kOrders = 6;  // value and derivatives 1 to 5
using Jet = std::array<double, kOrders>;

// n-th derivative of (1 + sign v / b)^m.
double powerDerivative(int m, double sign, double v, double b, int n)
{
    if (n > m)
        return 0.0;
    double factor = 1.0;
    for (int k = 0; k < n; ++k)
        factor *= (m - k) * sign / b;
    return factor * std::pow(1.0 + sign * v / b, m - n);
}

struct Ramp {
    double b;          // mm
    double amplitude;  // 1/m
    int h;
};

// The sag profile and its derivatives (mm and mm per mm^n).
Jet sagJet(const Ramp& ramp, double v)
{
    const double c = ramp.amplitude;
    const double b = ramp.b;
    const int f = (ramp.h + 1) * (ramp.h + 2);
    const double lift = 0.001 * c * b * b / f;
    Jet jet{};
    if (v > b)
        return jet;
    const bool inUpperHalf = v >= 0.0;
    for (int n = 0; n < kOrders; ++n) {
        if (v < -b)
            jet[n] = 0.0;
        else if (inUpperHalf)
            jet[n] = 0.0005 * c * b * b / f * powerDerivative(ramp.h + 2, -1.0, v, b, n);
        else
            jet[n] = -0.0005 * c * b * b / f * powerDerivative(ramp.h + 2, 1.0, v, b, n);
    }
    if (!inUpperHalf) {
        // The parabola 0.0005 c v^2 and the constant that joins the halves.
        jet[0] += 0.0005 * c * v * v + lift;
        jet[1] += 0.001 * c * v;
        jet[2] += 0.001 * c;
    }
    return jet;
}

// The cross-curvature profile and its derivatives (1/m per mm^n).
Jet curvatureJet(const Ramp& ramp, double v)
{
    const double c = ramp.amplitude;
    Jet jet{};
    if (v > ramp.b)
        return jet;
    if (v < -ramp.b) {
        jet[0] = c;
        return jet;
    }
    for (int n = 0; n < kOrders; ++n) {
        if (v >= 0.0)
            jet[n] = 0.5 * c * powerDerivative(ramp.h, -1.0, v, ramp.b, n);
        else
            jet[n] = -0.5 * c * powerDerivative(ramp.h, 1.0, v, ramp.b, n);
    }
    jet[0] += v >= 0.0 ? 0.0 : c;
    return jet;
}

// Exact partial derivatives of the height at a point, and the fourth and
// fifth derivatives that set the truncation error of the 0.05 mm differences.
struct Derivatives {
    double p, q, r, s, t;
    double xxx, xxy, xyy, yyy;
    double xxxx, xxxy, xyyy, yyyy;
    double xxxxx, xxxxy, xxxyy, xxyyy, xyyyy, yyyyy;
};

Derivatives exactDerivatives(const ProgressiveDesign& d, double x, double y)
{
    const double n1 = d.refractiveIndex - 1.0;
    const double b = 0.5 * d.corridorLength + 1.5;
    const Ramp sag{b, (d.addPower + 0.05) / n1, d.hardness};
    const Ramp cross{b, (d.addPower + 0.0625) / n1, d.hardness};
    const double v = y - d.drpHeight + 0.5 * d.corridorLength;
    Derivatives e{};
    if (d.surfaceType == SurfaceType::volkSpratt) {
        // z = (S(v + x) + S(v - x)) / 2.
        const Jet a = sagJet(sag, v + x);
        const Jet m = sagJet(sag, v - x);
        const auto even = [&](int n) { return 0.5 * (a[n] + m[n]); };
        const auto odd = [&](int n) { return 0.5 * (a[n] - m[n]); };
        // A derivative taken an odd number of times in x is odd.
        e = {odd(1), even(1), even(2), odd(2), even(2), odd(3), even(3), odd(3), even(3), even(4),
             odd(4), odd(4),  even(4), odd(5), even(5), odd(5), even(5), odd(5), even(5)};
    } else {
        // z = S(v) + 0.0005 K(v) x^2.
        const Jet s = sagJet(sag, v);
        const Jet k = curvatureJet(cross, v);
        e.p = 0.001 * k[0] * x;
        e.q = s[1] + 0.0005 * k[1] * x * x;
        e.r = 0.001 * k[0];
        e.s = 0.001 * k[1] * x;
        e.t = s[2] + 0.0005 * k[2] * x * x;
        e.xxx = 0.0;
        e.xxy = 0.001 * k[1];
        e.xyy = 0.001 * k[2] * x;
        e.yyy = s[3] + 0.0005 * k[3] * x * x;
        e.xxxx = 0.0;
        e.xxxy = 0.0;
        e.xyyy = 0.001 * k[3] * x;
        e.yyyy = s[4] + 0.0005 * k[4] * x * x;
        e.xxyyy = 0.001 * k[3];
        e.xyyyy = 0.001 * k[4] * x;
        e.yyyyy = s[5] + 0.0005 * k[5] * x * x;
    }
    return e;
}

struct ExactOptics {
    double meanAdd, cylinder, axis;
    double coma, trefoil;
};

// Principal curvatures from the shape operator of the graph surface.
ExactOptics exactOptics(const ProgressiveDesign& d, const Derivatives& e, double rho)
{
    const double cube = std::pow(1.0 + e.p * e.p + e.q * e.q, 1.5);
    const double wxx = (e.r * (1 + e.q * e.q) - e.s * e.p * e.q) / cube;
    const double wyy = (e.t * (1 + e.p * e.p) - e.s * e.p * e.q) / cube;
    const double wxy = (e.s * (1 + e.q * e.q) - e.t * e.p * e.q) / cube;
    const double wyx = (e.s * (1 + e.p * e.p) - e.r * e.p * e.q) / cube;
    const double k = 1000.0 * (d.refractiveIndex - 1.0);
    double axis = 0.5 * std::atan2(wxy + wyx, wxx - wyy);
    if (axis < 0.0)
        axis += kPi;
    const double zernike = k * rho * rho * rho / (24.0 * std::sqrt(8.0));
    return {k * 0.5 * (wxx + wyy), k * std::sqrt((wxx - wyy) * (wxx - wyy) + 4 * wxy * wyx), axis,
            zernike * std::hypot(e.xxx + e.xyy, e.xxy + e.yyy),
            zernike * std::hypot(e.xxx - 3 * e.xyy, e.yyy - 3 * e.xxy)};
}

// Whether the stencil (reaching 0.1 mm, 0.2 mm along a diagonal profile)
// straddles a join of the profile pieces, where the fourth derivative jumps
// and its value at the point no longer bounds the error.
bool nearJoin(const ProgressiveDesign& d, double x, double y)
{
    const double b = 0.5 * d.corridorLength + 1.5;
    const double v = y - d.drpHeight + 0.5 * d.corridorLength;
    const auto close = [b](double u) {
        return std::fabs(u - b) < 0.25 || std::fabs(u) < 0.25 || std::fabs(u + b) < 0.25;
    };
    if (d.surfaceType == SurfaceType::volkSpratt)
        return close(v + x) || close(v - x);
    return close(v);
}

double angleBetweenAxes(double a, double b)
{
    const double difference = std::fmod(std::fabs(a - b), kPi);
    return std::min(difference, kPi - difference);
}

struct DesignCase {
    const char* name;
    ProgressiveDesign design;
};

class AnalyticDerivatives : public ::testing::TestWithParam<DesignCase> {};

// Central differences with step h = 0.05 mm are exact up to
// h^2 / 12 z_xxxx for r, h^2 / 12 z_yyyy for t and h^2 / 6 (z_xxxy + z_xyyy)
// for s. The mean add moves by at most k (|dr| + |dt|) / 2 and the cylinder,
// the length of (W_xx - W_yy, 2 W_xy) for small slopes, by at most
// k (|dr| + |dt| + 2 |ds|). The third differences are exact up to
// h^2 / 4 z_xxxxx (d3x), h^2 / 4 z_yyyyy (d3y),
// h^2 / 12 z_xxxxy + h^2 / 6 z_xxyyy (d2xy) and
// h^2 / 6 z_xxxyy + h^2 / 12 z_xyyyy (dx2y). Each tolerance takes twice its
// bound, and a floor of 1e-7 for rounding.
struct Tolerances {
    double meanAdd, cylinder, coma, trefoil;
};

Tolerances truncationTolerances(const Derivatives& e, double k, double zernikeScale)
{
    constexpr double h2 = 0.05 * 0.05;
    const double dr = h2 / 12.0 * std::fabs(e.xxxx);
    const double dt = h2 / 12.0 * std::fabs(e.yyyy);
    const double ds = h2 / 6.0 * std::fabs(e.xxxy + e.xyyy);
    const double d3x = h2 / 4.0 * std::fabs(e.xxxxx);
    const double d3y = h2 / 4.0 * std::fabs(e.yyyyy);
    const double d2xy = h2 / 12.0 * std::fabs(e.xxxxy) + h2 / 6.0 * std::fabs(e.xxyyy);
    const double dx2y = h2 / 6.0 * std::fabs(e.xxxyy) + h2 / 12.0 * std::fabs(e.xyyyy);
    constexpr double floor = 1e-7;
    return {k * (dr + dt) + floor, 2.0 * k * (dr + dt + 2.0 * ds) + floor,
            2.0 * zernikeScale * (d3x + dx2y + d2xy + d3y) + floor,
            2.0 * zernikeScale * (d3x + 3.0 * dx2y + d3y + 3.0 * d2xy) + floor};
}

TEST_P(AnalyticDerivatives, FiniteDifferencesMatchTheExactSurface)
{
    const ProgressiveDesign& d = GetParam().design;
    constexpr double rho = 4.0;
    const double k = 1000.0 * (d.refractiveIndex - 1.0);
    const double zernikeScale = k * rho * rho * rho / (24.0 * std::sqrt(8.0));
    int compared = 0;
    for (double x = -24.0; x <= 24.0; x += 1.5) {
        for (double y = -24.0; y <= 24.0; y += 1.5) {
            if (!insideLens(x, y) || nearJoin(d, x, y))
                continue;
            SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y);
            const Derivatives e = exactDerivatives(d, x, y);
            const ExactOptics exact = exactOptics(d, e, rho);
            const Tolerances tolerance = truncationTolerances(e, k, zernikeScale);
            const PointOptics o = calcPointOptics(d, rho, x, y);

            EXPECT_NEAR(o.meanAdd, exact.meanAdd, tolerance.meanAdd);
            EXPECT_NEAR(o.cylinder, exact.cylinder, tolerance.cylinder);
            EXPECT_NEAR(o.coma, exact.coma, tolerance.coma);
            EXPECT_NEAR(o.trefoil, exact.trefoil, tolerance.trefoil);

            // The axis is half the angle of a vector of length cylinder / k;
            // where W_xx - W_yy falls in the 0.00001 dead zone the analysis
            // rounds the angle by up to 0.5 * 0.00001 k / cylinder more.
            if (exact.cylinder > 0.05) {
                const double axisTolerance =
                    (tolerance.cylinder + 0.5 * 0.00001 * k) / exact.cylinder + 1e-9;
                EXPECT_LE(angleBetweenAxes(o.axis, exact.axis), axisTolerance)
                    << "axis " << o.axis << " against " << exact.axis;
            }
            ++compared;
        }
    }
    // Keeps the grid from being skipped away.
    EXPECT_GT(compared, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, AnalyticDerivatives,
    ::testing::Values(
        DesignCase{"VolkSprattDefault", design(SurfaceType::volkSpratt, 2.0, 15.0, 3, 1.499)},
        DesignCase{"ElephantTrunkDefault", design(SurfaceType::elephantTrunk, 2.0, 15.0, 3, 1.499)},
        DesignCase{"VolkSprattHardShort", design(SurfaceType::volkSpratt, 3.0, 5.0, 7, 1.7)},
        DesignCase{"ElephantTrunkHardShort", design(SurfaceType::elephantTrunk, 3.0, 5.0, 7, 1.7)},
        DesignCase{"VolkSprattSoftLong", design(SurfaceType::volkSpratt, 1.0, 25.0, 1, 1.586)},
        DesignCase{"ElephantTrunkSoftLong",
                   design(SurfaceType::elephantTrunk, 1.0, 25.0, 1, 1.586)}),
    rowName);

}  // namespace
}  // namespace kavenda
