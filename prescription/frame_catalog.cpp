#include "prescription/frame_catalog.h"

#include "common/angles.h"
#include "common/rounding.h"

#include <cmath>

namespace kavenda {
namespace {

constexpr double kRefEyesize = 52.0;
constexpr double kRefDepth = 42.0;
constexpr double kOutlineStepDegrees = 5.0;

struct OutlinePoint {
    double x;
    double y;
};

using Outline = std::array<OutlinePoint, kOutlinePointCount>;

// Aviator: widest across its upper nasal part, dropping to its lowest point
// a little temporal of the middle, its lower nasal side drawn in. Points 0
// to 72, x towards the nose and y up, mm.
const Outline kAviatorOutline = {{
    {22.875, 0}, {23.951, 2.068}, {24.757, 4.308}, {25.328, 6.698}, {25.824, 9.276}, {26, 11.966},
    {25.366, 14.454}, {23.856, 16.486}, {21.776, 18.033}, {19.383, 19.128}, {16.861, 19.83}, {14.422, 20.325},
    {12.12, 20.714}, {9.898, 20.945}, {7.747, 21}, {5.694, 20.962}, {3.737, 20.898}, {1.848, 20.808},
    {0.003, 20.677}, {-1.813, 20.491}, {-3.617, 20.268}, {-5.433, 20.027}, {-7.283, 19.76}, {-9.178, 19.435},
    {-11.117, 19.011}, {-13.089, 18.456}, {-15.1, 17.766}, {-17.16, 16.941}, {-19.185, 15.892}, {-20.965, 14.492},
    {-22.463, 12.803}, {-23.827, 10.968}, {-24.914, 8.952}, {-25.542, 6.756}, {-25.836, 4.497}, {-25.965, 2.243},
    {-26, 0}, {-25.972, -2.243}, {-25.832, -4.496}, {-25.456, -6.733}, {-24.772, -8.901}, {-23.797, -10.954},
    {-22.588, -12.874}, {-21.212, -14.663}, {-19.681, -16.303}, {-17.934, -17.705}, {-15.967, -18.786}, {-13.888, -19.582},
    {-11.801, -20.18}, {-9.74, -20.623}, {-7.704, -20.901}, {-5.697, -21}, {-3.729, -20.895}, {-1.82, -20.566},
    {0.003, -20.025}, {1.722, -19.386}, {3.345, -18.705}, {4.885, -17.981}, {6.349, -17.207}, {7.742, -16.381},
    {9.069, -15.499}, {10.33, -14.557}, {11.527, -13.556}, {12.675, -12.507}, {13.791, -11.419}, {14.902, -10.297},
    {16.029, -9.132}, {17.172, -7.902}, {18.322, -6.581}, {19.462, -5.146}, {20.593, -3.583}, {21.731, -1.876},
    {22.875, 0},
}};

// Cat eye: the upper temporal corner swept up and out, about 29.4 mm from
// the box centre near point 29. Points 0 to 72, x towards the nose and y up,
// mm.
const Outline kCatEyeOutline = {{
    {24.8, 0}, {25.409, 2.194}, {25.754, 4.483}, {26, 6.877}, {25.862, 9.292}, {25.17, 11.586},
    {23.72, 13.519}, {21.672, 14.98}, {19.448, 16.109}, {17.239, 17.018}, {15.106, 17.772}, {13.059, 18.411},
    {11.081, 18.947}, {9.155, 19.381}, {7.274, 19.728}, {5.433, 20.017}, {3.622, 20.279}, {1.819, 20.528},
    {0, 20.751}, {-1.853, 20.912}, {-3.75, 20.993}, {-5.7, 21}, {-7.722, 20.943}, {-9.835, 20.82},
    {-12.054, 20.61}, {-14.375, 20.267}, {-16.799, 19.764}, {-19.35, 19.102}, {-21.977, 18.204}, {-24.191, 16.722},
    {-25.418, 14.487}, {-25.866, 11.907}, {-26, 9.342}, {-25.845, 6.836}, {-25.513, 4.441}, {-25.097, 2.167},
    {-24.587, 0}, {-23.929, -2.067}, {-23.162, -4.032}, {-22.349, -5.912}, {-21.464, -7.712}, {-20.479, -9.427},
    {-19.4, -11.057}, {-18.235, -12.605}, {-16.967, -14.055}, {-15.567, -15.368}, {-14.044, -16.522}, {-12.445, -17.546},
    {-10.807, -18.479}, {-9.118, -19.303}, {-7.364, -19.973}, {-5.552, -20.457}, {-3.71, -20.769}, {-1.856, -20.941},
    {0, -21}, {1.855, -20.933}, {3.703, -20.73}, {5.535, -20.393}, {7.343, -19.917}, {9.114, -19.294},
    {10.833, -18.522}, {12.491, -17.61}, {14.079, -16.564}, {15.576, -15.377}, {16.962, -14.05}, {18.228, -12.6},
    {19.38, -11.046}, {20.436, -9.407}, {21.415, -7.695}, {22.326, -5.906}, {23.154, -4.03}, {23.955, -2.069},
    {24.8, 0},
}};

// Rounded rectangle: four rounded corners, the upper and lower temporal ones
// about 28.5 and 27.8 mm from the box centre. Points 0 to 72, x towards the
// nose and y up, mm.
const Outline kRoundedRectangleOutline = {{
    {25.832, 0.001}, {25.979, 2.244}, {26, 4.526}, {25.841, 6.836}, {25.531, 9.174}, {25.089, 11.55},
    {24.338, 13.872}, {22.993, 15.894}, {21.013, 17.407}, {18.659, 18.42}, {16.215, 19.077}, {13.822, 19.487},
    {11.551, 19.751}, {9.417, 19.937}, {7.409, 20.096}, {5.493, 20.239}, {3.636, 20.359}, {1.814, 20.467},
    {0, 20.573}, {-1.833, 20.68}, {-3.713, 20.791}, {-5.674, 20.905}, {-7.742, 20.998}, {-9.919, 21},
    {-12.201, 20.863}, {-14.609, 20.597}, {-17.108, 20.128}, {-19.487, 19.238}, {-21.655, 17.939}, {-23.473, 16.226},
    {-24.723, 14.092}, {-25.417, 11.701}, {-25.715, 9.24}, {-25.837, 6.835}, {-25.942, 4.516}, {-26, 2.246},
    {-25.993, 0.001}, {-25.988, -2.244}, {-25.981, -4.522}, {-25.926, -6.857}, {-25.693, -9.231}, {-25.134, -11.569},
    {-24.157, -13.768}, {-22.811, -15.767}, {-21.228, -17.584}, {-19.397, -19.148}, {-17.182, -20.214}, {-14.703, -20.728},
    {-12.211, -20.879}, {-9.887, -20.93}, {-7.735, -20.979}, {-5.7, -21}, {-3.746, -20.971}, {-1.855, -20.93},
    {0, -20.89}, {1.848, -20.849}, {3.713, -20.785}, {5.597, -20.621}, {7.509, -20.367}, {9.475, -20.057},
    {11.494, -19.652}, {13.484, -19.01}, {15.348, -18.056}, {17.071, -16.851}, {18.675, -15.469}, {20.167, -13.939},
    {21.531, -12.271}, {22.742, -10.469}, {23.761, -8.537}, {24.541, -6.491}, {25.1, -4.368}, {25.53, -2.204},
    {25.832, 0.001},
}};
double roundToFourDecimals(double x)
{
    return roundHalfEven(x * 1e4) / 1e4;
}

// An outline drawn by a formula of the angle 5i degrees, each value
// kept to 4 decimals.
template <typename Formula>
Outline computedOutline(Formula formula)
{
    Outline outline{};
    for (std::size_t i = 0; i < kOutlinePointCount; ++i) {
        const OutlinePoint p = formula(i, degToRad(kOutlineStepDegrees * static_cast<double>(i)));
        outline[i] = {roundToFourDecimals(p.x), roundToFourDecimals(p.y)};
    }
    return outline;
}

// A half ellipse 52 wide and 16 high above the line y = 5 on a half circle of
// radius 26 below it.
Outline roundOvalOutline()
{
    constexpr std::size_t kTemporalPoint = 36;
    return computedOutline([](std::size_t i, double angle) {
        const double height = i <= kTemporalPoint ? 16.0 : 26.0;
        return OutlinePoint{26.0 * std::cos(angle), 5.0 + height * std::sin(angle)};
    });
}

// The ellipse that fills the box.
Outline basicOvalOutline()
{
    return computedOutline([](std::size_t, double angle) {
        return OutlinePoint{26.0 * std::cos(angle), 21.0 * std::sin(angle)};
    });
}

FrameShape frameShape(std::string_view name, const Outline& outline)
{
    FrameShape shape{name, kRefEyesize, kRefDepth, {}, {}};
    for (std::size_t i = 0; i < kOutlinePointCount; ++i) {
        shape.outlineX[i] = outline[i].x;
        shape.outlineY[i] = outline[i].y;
    }
    return shape;
}

}  // namespace

const std::array<FrameShape, kFrameCount> frameCatalog = {
    frameShape("Round Oval PRO Frame", roundOvalOutline()),
    frameShape("Basic Oval Frame", basicOvalOutline()),
    frameShape("Aviator Pilot Frame", kAviatorOutline),
    frameShape("Harlequin Cat Eye Frame", kCatEyeOutline),
    frameShape("Rounded Rectangle Frame", kRoundedRectangleOutline),
};

}  // namespace kavenda
