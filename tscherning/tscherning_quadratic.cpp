#include "tscherning/tscherning_quadratic.h"

#include "common/calc_error.h"

namespace kavenda {
namespace {

// Object distances (cm) at or below this stand for an object at infinity.
constexpr double kInfiniteObjectDistance = 0.001;

double pointFocalConstant(double n, double c, double l, double f)
{
    const double k = n - 1.0;
    const double n2 = n * n - 1.0;
    return n * f * f - 2.0 * f * c * k - n * f * l * n2 + n * c * c * k * k + 2.0 * k * n2 * l * c;
}

// What zero mean error adds to the point-focal constant: the tangential and
// sagittal errors are made equal and opposite instead of equal.
double percivalConstantTerm(double n, double c, double l, double f)
{
    const double k2 = (n - 1.0) * (n - 1.0);
    const double g = f + l - c;
    return k2 * g * g / 2.0 - checkedDiv(n * k2 * c * c * g, 2.0 * (l - c));
}

}  // namespace

double objectVergence(const TscherningParams& params)
{
    if (params.objectDistance > kInfiniteObjectDistance)
        return -100.0 / params.objectDistance;
    return 0.0;
}

double rotationCentreVergence(const TscherningParams& params)
{
    return checkedDiv(1000.0, params.vertexDistance + kCenterOfRotationBehindCornea);
}

TscherningQuadratic tscherningQuadratic(const TscherningParams& params, double power)
{
    const double n = params.lensIndex;
    const double c = rotationCentreVergence(params);
    const double l = objectVergence(params);
    const double f = power;

    TscherningQuadratic q;
    q.a = n + 2.0;
    q.b = 2.0 * (c + l) * (n * n - 1.0) - f * (n + 2.0);
    q.c = pointFocalConstant(n, c, l, f);
    if (params.design == TscherningDesign::percival)
        q.c += percivalConstantTerm(n, c, l, f);
    return q;
}

}  // namespace kavenda
