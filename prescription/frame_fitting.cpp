#include "prescription/frame_fitting.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kavenda {
namespace {

// The smallest reading level the options offer, mm.
constexpr int kSmallestReadingLevel = static_cast<int>(PrescriptionOptions::readingLevelField.minimum);

// Front surfaces flatter than this base curve (D) are taken as flat.
constexpr double kFlatBase = 0.001;
constexpr double kFlatRadiusPerIndexStep = 1e6;  // mm per unit of (n - 1)

// Room left between a fitted front radius and the radius it must reach, mm.
constexpr double kRadiusMargin = 0.5;

// Pupil heights and PDs are shown and read back to a tenth of a millimetre.
constexpr double kFieldStepsPerMillimetre = 10.0;

constexpr std::string_view kReadingLevelWarning = "Reading Level modified to fit frame.";

std::string eyeWarning(Eye eye, std::string_view what)
{
    return std::string(eye == Eye::right ? "Right " : "Left ") + std::string(what) + " modified to fit frame.";
}

double floorToFieldStep(double x)
{
    return std::floor(x * kFieldStepsPerMillimetre) / kFieldStepsPerMillimetre;
}

double ceilToFieldStep(double x)
{
    return std::ceil(x * kFieldStepsPerMillimetre) / kFieldStepsPerMillimetre;
}

JobAdjustment readingLevelAdjustment(int level)
{
    return {std::nullopt, static_cast<double>(level), std::string(kReadingLevelWarning)};
}

}  // namespace

std::optional<JobAdjustment> fitReadingLevel(PrescriptionJob& job)
{
    // The level at which the reading point of the lower pupil reaches the
    // bottom of the tilted box.
    const double lowest = std::min(job.left.above, job.right.above) + job.halfDepth;
    int& level = job.options.readingLevel;
    if (level <= lowest) {
        job.levelWarnedBelowMinimum.reset();
        return std::nullopt;
    }
    if (lowest >= kSmallestReadingLevel) {
        job.levelWarnedBelowMinimum.reset();
        level = static_cast<int>(std::floor(lowest));
        return readingLevelAdjustment(level);
    }
    const bool alreadyWarned = level == kSmallestReadingLevel && job.levelWarnedBelowMinimum == lowest;
    level = kSmallestReadingLevel;
    job.levelWarnedBelowMinimum = lowest;
    if (alreadyWarned)
        return std::nullopt;
    return readingLevelAdjustment(level);
}

std::optional<JobAdjustment> fitBaseCurve(PrescriptionJob& job, Eye eye)
{
    EyeJob& lens = eyeJob(job, eye);
    const double indexStep = refractiveIndex(job) - 1.0;
    lens.frontRadius = lens.base >= kFlatBase ? 1000.0 * indexStep / lens.base : kFlatRadiusPerIndexStep * indexStep;
    const double neededRadius = std::fabs(job.eyesize / 2.0 + job.bridge / 2.0 - lens.pd) + job.eyesize / 2.0;
    if (lens.frontRadius >= neededRadius)
        return std::nullopt;
    lens.frontRadius = neededRadius + kRadiusMargin;
    lens.base = 1000.0 * indexStep / lens.frontRadius;
    return JobAdjustment{entryFieldOf(eye, EntryField::rtBase), lens.base, eyeWarning(eye, "Base Curve")};
}

std::optional<JobAdjustment> fitPupilAbove(PrescriptionJob& job, Eye eye)
{
    EyeJob& lens = eyeJob(job, eye);
    if (std::fabs(lens.above) <= job.halfDepth)
        return std::nullopt;
    const double edge = floorToFieldStep(job.halfDepth);
    lens.above = lens.above < -job.halfDepth ? -edge : edge;
    return JobAdjustment{entryFieldOf(eye, EntryField::rtAbove), lens.above, eyeWarning(eye, "Pupil Above")};
}

std::optional<JobAdjustment> fitPD(PrescriptionJob& job, Eye eye)
{
    EyeJob& lens = eyeJob(job, eye);
    const double nasalSide = job.bridge / 2.0;
    const double temporalSide = 2.0 * job.boxHalfWidth + job.bridge / 2.0;
    if (lens.pd >= nasalSide && lens.pd <= temporalSide)
        return std::nullopt;
    lens.pd = lens.pd < nasalSide ? ceilToFieldStep(nasalSide) : floorToFieldStep(temporalSide);
    return JobAdjustment{entryFieldOf(eye, EntryField::rtPD), lens.pd,
                         eyeWarning(eye, "Interpupillary Distance")};
}

}  // namespace kavenda
