#include "spectral/dominant_wavelength.h"

#include "common/calc_error.h"
#include "spectral/cie_observer.h"

#include <cmath>
#include <optional>

namespace kavenda {
namespace {

// 80 segments of the spectral locus, then the line of purples.
constexpr int kBoundarySegmentCount = kVisibleSampleCount;
constexpr int kLineOfPurples = kVisibleSampleCount - 1;
// Segments whose slope differs from the sample line's by less than this are
// taken as parallel to it and hold no crossing.
constexpr double kParallelSlopes = 0.001;
// A crossing lies on a segment when its distances to the two ends add up to
// the segment's length. The crossing of two lines is computed to about 1e-13
// in x and y; points truly beyond a segment's end miss by twice their
// distance from it. This allows for the rounding and nothing more.
constexpr double kOnSegmentNoise = 1e-9;
// Segment 64 starts at 700 nm; from there on the locus folds back and forth
// along x + y = 1 and no longer resolves wavelengths.
constexpr int kFirstFoldedSegment = 64;
constexpr double kLastResolvedWavelength = 700.0;  // nm

int sign(double value)
{
    return (value > 0.0) - (value < 0.0);
}

struct Crossing {
    int segment;
    double x;
    double y;
    double fromStart;  // distance from the segment's first point
    double length;     // the segment's length
    double miss;       // how far the two distances exceed the length
};

// The wavelength of a boundary point; 0 on the line of purples.
double boundaryWavelength(const Crossing& crossing)
{
    if (crossing.segment == kLineOfPurples)
        return 0.0;
    if (crossing.segment >= kFirstFoldedSegment)
        return kLastResolvedWavelength;
    return kFirstVisibleWavelength + kWavelengthStep * crossing.segment
           + kWavelengthStep * crossing.fromStart / crossing.length;
}

}  // namespace

DominantWavelength calcDominantWavelength(double x, double y, double whiteX, double whiteY)
{
    const double slope = checkedDiv(y - whiteY, x - whiteX);
    const double intercept = whiteY - slope * whiteX;

    std::optional<Crossing> found;
    // Kept in case rounding puts the crossing a hair off every segment.
    std::optional<Crossing> nearest;
    for (int b = 0; b < kBoundarySegmentCount && !found; ++b) {
        const ChromaticityPoint start = spectralLocus(b);
        const ChromaticityPoint end = spectralLocus((b + 1) % kVisibleSampleCount);
        const double segmentSlope = checkedDiv(end.y - start.y, end.x - start.x);
        if (std::fabs(segmentSlope - slope) < kParallelSlopes)
            continue;
        const double xi = (intercept - start.y + segmentSlope * start.x) / (segmentSlope - slope);
        const double yi = slope * xi + intercept;
        // Only a crossing on the sample's side of the white point counts.
        if (sign(xi - whiteX) != sign(x - whiteX))
            continue;

        const double length = std::hypot(end.x - start.x, end.y - start.y);
        const double fromStart = std::hypot(xi - start.x, yi - start.y);
        const double toEnd = std::hypot(end.x - xi, end.y - yi);
        const Crossing crossing{b, xi, yi, fromStart, length, std::fabs(length - fromStart - toEnd)};
        if (crossing.miss <= kOnSegmentNoise)
            found = crossing;
        else if (!nearest || crossing.miss < nearest->miss)
            nearest = crossing;
    }

    DominantWavelength result;
    const std::optional<Crossing>& hit = found ? found : nearest;
    if (!hit) {
        // No segment crosses the sample's side at all: the sample stands for
        // its own boundary point.
        result.locusX = x;
        result.locusY = y;
        result.purity = 100.0;
        return result;
    }
    result.wavelength = boundaryWavelength(*hit);
    result.locusX = hit->x;
    result.locusY = hit->y;
    result.purity = 100.0
                    * checkedDiv(std::hypot(x - whiteX, y - whiteY),
                                 std::hypot(hit->x - whiteX, hit->y - whiteY));
    return result;
}

}  // namespace kavenda
