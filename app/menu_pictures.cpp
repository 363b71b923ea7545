#include "app/menu_pictures.h"

#include "common/maths.h"
#include "ui/plot_surface.h"
#include "ui/ui_font.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cmath>

namespace kavenda {
namespace {

// The picture, in logical pixels; every drawing uses these as user units,
// with y growing upwards from the bottom edge.
constexpr int kWidth = 270;
constexpr int kHeight = 80;

// The plot surface draws without antialiasing, so the drawings are made at
// this multiple of the picture's size and smoothed by scaling them down.
constexpr int kOversampling = 2;

// The heading: its left edge and the pixel height of its face.
constexpr double kHeadingLeft = 97.0;
constexpr int kHeadingPixels = 15;

const QColor kLensBlue(117, 117, 255);
const QColor kPaleBlue(200, 200, 255);
const QColor kNavy(0, 0, 128);
const QColor kDarkRed(155, 0, 0);
const QColor kGreen(0, 155, 0);
const QColor kPaleGreen(170, 225, 170);
const QColor kDarkGrey(80, 80, 80);
const QColor kGrey(150, 150, 150);
const QColor kLightGrey(210, 210, 210);

// One logical pixel of the drawing, in user units: pens are as wide as a
// number of these, which depends on the oversampling.
double pixelStep(const PlotSurface& surface)
{
    return kWidth / static_cast<double>(surface.width());
}

// Sets the pen; the width is in user units (logical pixels of the picture).
void setPen(PlotSurface& surface, const QColor& color, double width = 1.0,
            PenStyle style = PenStyle::solid)
{
    surface.setPenColor(color);
    surface.setPenWidth(std::max(1, static_cast<int>(std::lround(width / pixelStep(surface)))));
    surface.setPenStyle(style);
}

// Fills the region spanning left(y) to right(y) for y from bottom to top,
// one pixel row of the drawing's image at a time.
template <typename Left, typename Right>
void fillRows(PlotSurface& surface, const QColor& color, double bottom, double top, Left left,
              Right right)
{
    const double step = pixelStep(surface);
    setPen(surface, color, step);
    for (double y = bottom + step / 2.0; y < top; y += step) {
        const double x1 = left(y);
        const double x2 = right(y);
        if (x1 < x2)
            surface.drawLine(x1, y, x2, y);
    }
}

// Two strokes of an open arrowhead with its tip at (x, y), pointing along
// the given angle (radians counter-clockwise from +x).
void drawArrowHead(PlotSurface& surface, double x, double y, double angle, double size = 4.0)
{
    constexpr double spread = 0.45;
    for (const double stroke : {angle - spread, angle + spread})
        surface.drawLine(x, y, x - size * std::cos(stroke), y - size * std::sin(stroke));
}

// A filled dot of the given radius in the given colour.
void drawDot(PlotSurface& surface, double x, double y, double radius, const QColor& color)
{
    setPen(surface, color);
    surface.setFillStyle(FillStyle::solid);
    surface.setFillColor(color);
    surface.drawCircle(x, y, radius);
    surface.setFillStyle(FillStyle::transparent);
}

// The distance from a spherical surface's vertex plane to the surface at a
// height h from its axis.
double sag(double radius, double h)
{
    return radius - std::sqrt(radius * radius - h * h);
}

// A plus meniscus lens in front of an eye, with two rays passing through
// the lens and the cornea to meet on the retina.
void drawOptical(PlotSurface& surface)
{
    constexpr double axisY = 40.0;
    constexpr double lensHalfHeight = 24.0;
    constexpr double frontVertex = 18.0;
    constexpr double frontRadius = 40.0;
    constexpr double backVertex = 25.0;
    constexpr double backRadius = 60.0;
    constexpr double eyeX = 66.0;
    constexpr double eyeRadius = 17.0;
    constexpr double corneaX = 54.0;
    constexpr double corneaRadius = 8.0;
    constexpr double irisX = 51.5;
    constexpr double pupilRadius = 4.5;
    constexpr double irisRadius = 7.0;
    constexpr double rayHeight = 8.5;
    constexpr double corneaRayHeight = 5.0;
    const auto front = [&](double y) { return frontVertex + sag(frontRadius, y - axisY); };
    const auto back = [&](double y) { return backVertex + sag(backRadius, y - axisY); };

    // The eye: the cornea bulging from the globe, the iris and the crystalline lens.
    surface.setFillStyle(FillStyle::solid);
    surface.setFillColor(Qt::white);
    setPen(surface, kDarkGrey);
    surface.drawCircle(corneaX, axisY, corneaRadius);
    surface.drawCircle(eyeX, axisY, eyeRadius);
    setPen(surface, kNavy);
    surface.setFillColor(kPaleBlue);
    surface.drawEllipse(irisX + 4.5, axisY, 5.5, 2.0);
    surface.setFillStyle(FillStyle::transparent);
    setPen(surface, kDarkGrey, 2.0);
    surface.drawLine(irisX, axisY + pupilRadius, irisX, axisY + irisRadius);
    surface.drawLine(irisX, axisY - pupilRadius, irisX, axisY - irisRadius);

    // The spectacle lens: filled between its surfaces, then outlined.
    fillRows(surface, kLensBlue, axisY - lensHalfHeight, axisY + lensHalfHeight, front, back);
    setPen(surface, kNavy);
    const double frontHalfAngle = std::asin(lensHalfHeight / frontRadius);
    const double backHalfAngle = std::asin(lensHalfHeight / backRadius);
    surface.drawArc(frontVertex + frontRadius, axisY, frontRadius, kPi - frontHalfAngle,
                    kPi + frontHalfAngle);
    surface.drawArc(backVertex + backRadius, axisY, backRadius, kPi - backHalfAngle,
                    kPi + backHalfAngle);
    for (const double edgeY : {axisY + lensHalfHeight, axisY - lensHalfHeight})
        surface.drawLine(front(edgeY), edgeY, back(edgeY), edgeY);

    // Two rays, above and below the axis: parallel up to the lens, converging
    // after it, and bent by the cornea onto the retina.
    setPen(surface, kDarkRed);
    for (const double side : {1.0, -1.0}) {
        const double y = axisY + side * rayHeight;
        const double corneaY = axisY + side * corneaRayHeight;
        const double corneaHitX = corneaX - std::sqrt(corneaRadius * corneaRadius
                                                      - (corneaY - axisY) * (corneaY - axisY));
        surface.drawLine(2.0, y, front(y), y);
        surface.drawLineTo(back(y), y);
        surface.drawLineTo(corneaHitX, corneaY);
        surface.drawLineTo(eyeX + eyeRadius, axisY);
    }
}

// A transmittance curve over the visible spectrum, filled with the colours
// of the wavelengths it lets through.
void drawSpectral(PlotSurface& surface)
{
    constexpr double originX = 10.5;
    constexpr double originY = 10.5;
    constexpr double axisRight = 88.5;
    constexpr double axisTop = 74.5;
    constexpr double curveLeft = 12.0;
    constexpr double curveRight = 84.0;
    constexpr double fullHeight = 56.0;
    constexpr double shortestWavelength = 380.0;
    constexpr double longestWavelength = 780.0;
    const auto wavelength = [&](double x) {
        const double fraction = (x - curveLeft) / (curveRight - curveLeft);
        return shortestWavelength + fraction * (longestWavelength - shortestWavelength);
    };
    // A filter that blocks the violet, passes the red, and dips in the yellow.
    const auto curveY = [&](double x) {
        const double nm = wavelength(x);
        const double transmittance = 0.06 + 0.9 / (1.0 + std::exp(-(nm - 490.0) / 18.0))
                                     - 0.2 * std::exp(-std::pow((nm - 585.0) / 35.0, 2.0));
        return originY + fullHeight * transmittance;
    };
    // Violet at 380 nm through to red from 700 nm, as softened hues.
    const auto spectralColor = [](double nm) {
        const double hue = 0.75 * std::clamp((700.0 - nm) / (700.0 - 400.0), 0.0, 1.0);
        return QColor::fromHsvF(static_cast<float>(hue), 0.55f, 1.0f);
    };

    // The area under the curve, one column at a time in its wavelength's colour.
    const double step = pixelStep(surface);
    for (double x = curveLeft + step / 2.0; x < curveRight; x += step) {
        setPen(surface, spectralColor(wavelength(x)), step);
        surface.drawLine(x, originY, x, curveY(x));
    }

    // The curve itself.
    setPen(surface, kNavy, 1.5);
    for (double x = curveLeft; x < curveRight; x += 1.0)
        surface.drawLine(x, curveY(x), x + 1.0, curveY(x + 1.0));

    // The axes, with arrowheads.
    setPen(surface, Qt::black);
    surface.drawLine(originX, originY, axisRight, originY);
    drawArrowHead(surface, axisRight, originY, 0.0);
    surface.drawLine(originX, originY, originX, axisTop);
    drawArrowHead(surface, originX, axisTop, kPi / 2.0);
}

// The prescription sign Rx written on a sheet of a prescription pad.
void drawPrescription(PlotSurface& surface)
{
    constexpr double sheetLeft = 16.5;
    constexpr double sheetRight = 70.5;
    constexpr double sheetBottom = 5.5;
    constexpr double sheetTop = 75.5;
    constexpr double shadow = 2.0;

    // The sheet, with a shadow below and to the right.
    setPen(surface, kLightGrey);
    surface.drawBox(sheetLeft + shadow, sheetBottom - shadow, sheetRight + shadow,
                    sheetTop - shadow, true);
    surface.setFillStyle(FillStyle::solid);
    surface.setFillColor(Qt::white);
    setPen(surface, kGrey);
    surface.drawBox(sheetLeft, sheetBottom, sheetRight, sheetTop);
    surface.setFillStyle(FillStyle::transparent);

    // The sign: an R whose leg is crossed near its foot.
    constexpr double stemX = 24.5;
    constexpr double baseY = 42.0;
    constexpr double capY = 68.5;
    constexpr double bowlRadius = 6.5;
    constexpr double bowlX = 30.0;
    constexpr double bowlMidY = capY - bowlRadius;
    setPen(surface, kNavy, 3.0);
    surface.drawLine(stemX, baseY, stemX, capY);
    surface.drawLine(stemX, capY, bowlX, capY);
    surface.drawArc(bowlX, bowlMidY, bowlRadius, -kPi / 2.0, kPi / 2.0);
    surface.drawLine(bowlX, bowlMidY - bowlRadius, stemX, bowlMidY - bowlRadius);
    surface.drawLine(bowlX - 2.0, bowlMidY - bowlRadius, bowlX + 12.0, baseY - 2.0);
    surface.drawLine(bowlX + 3.0, baseY - 3.0, bowlX + 12.0, baseY + 9.0);

    // Lines of writing below the sign.
    setPen(surface, kGrey);
    constexpr double writingLengths[] = {38.0, 30.0, 36.0};
    double lineY = 31.5;
    for (const double length : writingLengths) {
        surface.drawLine(sheetLeft + 6.0, lineY, sheetLeft + 6.0 + length, lineY);
        lineY -= 7.0;
    }
}

// A biconvex lens imaging an upright object arrow as an inverted image
// arrow, with the three principal rays from the object's tip.
void drawGeometrical(PlotSurface& surface)
{
    constexpr double axisY = 40.5;
    constexpr double lensX = 46.0;
    constexpr double lensHalfHeight = 25.0;
    constexpr double surfaceRadius = 60.0;
    constexpr double edgeHalfThickness = 0.8;
    constexpr double focalLength = 18.0;
    constexpr double objectX = lensX - 2.0 * focalLength;
    constexpr double imageX = lensX + 2.0 * focalLength;
    constexpr double arrowHeight = 20.0;
    const double centreHalfThickness = edgeHalfThickness + sag(surfaceRadius, lensHalfHeight);
    const auto halfThickness = [&](double y) {
        return centreHalfThickness - sag(surfaceRadius, y - axisY);
    };

    // The optical axis.
    setPen(surface, kGrey, 1.0, PenStyle::dash);
    surface.drawLine(2.0, axisY, 90.0, axisY);

    // The lens: filled between its surfaces, then outlined.
    fillRows(
        surface, kLensBlue, axisY - lensHalfHeight, axisY + lensHalfHeight,
        [&](double y) { return lensX - halfThickness(y); },
        [&](double y) { return lensX + halfThickness(y); });
    setPen(surface, kNavy);
    const double halfAngle = std::asin(lensHalfHeight / surfaceRadius);
    const double centreOffset = surfaceRadius - centreHalfThickness;
    surface.drawArc(lensX + centreOffset, axisY, surfaceRadius, kPi - halfAngle, kPi + halfAngle);
    surface.drawArc(lensX - centreOffset, axisY, surfaceRadius, -halfAngle, halfAngle);
    for (const double edgeY : {axisY + lensHalfHeight, axisY - lensHalfHeight})
        surface.drawLine(lensX - edgeHalfThickness, edgeY, lensX + edgeHalfThickness, edgeY);

    // The rays: through the centre, parallel then through the back focus,
    // through the front focus then parallel.
    constexpr double tipY = axisY + arrowHeight;
    constexpr double imageTipY = axisY - arrowHeight;
    setPen(surface, kDarkGrey);
    surface.drawLine(objectX, tipY, imageX, imageTipY);
    surface.drawLine(objectX, tipY, lensX, tipY);
    surface.drawLineTo(imageX, imageTipY);
    surface.drawLine(objectX, tipY, lensX, imageTipY);
    surface.drawLineTo(imageX, imageTipY);

    // The focal points.
    drawDot(surface, lensX - focalLength, axisY, 1.5, Qt::black);
    drawDot(surface, lensX + focalLength, axisY, 1.5, Qt::black);

    // The object and its image.
    setPen(surface, kGreen, 2.0);
    surface.drawLine(objectX, axisY, objectX, tipY);
    drawArrowHead(surface, objectX, tipY, kPi / 2.0, 5.0);
    setPen(surface, kDarkRed, 2.0);
    surface.drawLine(imageX, axisY, imageX, imageTipY);
    drawArrowHead(surface, imageX, imageTipY, -kPi / 2.0, 5.0);
}

// Tscherning's ellipse: the front curves of the best-form lenses plotted
// against lens power, with the two solutions for one power marked.
void drawTscherning(PlotSurface& surface)
{
    constexpr double originX = 52.5;
    constexpr double originY = 10.5;
    constexpr double centreX = 42.0;
    constexpr double centreY = 44.0;
    constexpr double semiMajor = 36.0;
    constexpr double semiMinor = 10.0;
    constexpr double tilt = 0.6;
    constexpr int segments = 96;
    constexpr double chosenPower = 28.5;
    const auto ellipsePoint = [&](double t) {
        const double u = semiMajor * std::cos(t);
        const double v = semiMinor * std::sin(t);
        return QPointF(centreX + u * std::cos(tilt) - v * std::sin(tilt),
                       centreY + u * std::sin(tilt) + v * std::cos(tilt));
    };

    // The axes: power across, front curve up, crossing at zero power.
    setPen(surface, Qt::black);
    surface.drawLine(4.0, originY, 88.0, originY);
    drawArrowHead(surface, 88.0, originY, 0.0);
    surface.drawLine(originX, 4.0, originX, 76.0);
    drawArrowHead(surface, originX, 76.0, kPi / 2.0);

    // The ellipse.
    setPen(surface, kDarkRed, 1.5);
    for (int i = 0; i < segments; ++i) {
        const QPointF from = ellipsePoint(2.0 * kPi * i / segments);
        const QPointF to = ellipsePoint(2.0 * kPi * (i + 1) / segments);
        surface.drawLine(from.x(), from.y(), to.x(), to.y());
    }

    // One power, and the steeper and flatter forms the ellipse gives it: as
    // x(t) - centreX = amplitude * cos(t + phase), the vertical line at that
    // power meets the ellipse at t = -phase ± acos((power - centreX) / amplitude).
    const double amplitude = std::hypot(semiMajor * std::cos(tilt), semiMinor * std::sin(tilt));
    const double phase = std::atan2(semiMinor * std::sin(tilt), semiMajor * std::cos(tilt));
    const double opening = std::acos((chosenPower - centreX) / amplitude);
    const QPointF steeper = ellipsePoint(-phase - opening);
    const QPointF flatter = ellipsePoint(-phase + opening);
    setPen(surface, kGrey, 1.0, PenStyle::dash);
    surface.drawLine(chosenPower, originY, chosenPower, std::max(steeper.y(), flatter.y()));
    drawDot(surface, steeper.x(), steeper.y(), 2.5, kGreen);
    drawDot(surface, flatter.x(), flatter.y(), 2.5, kGreen);
}

// A progressive lens: the distance zone above, the corridor running down to
// the near zone, the blurred zones at the lower sides, and its markings.
void drawProgressive(PlotSurface& surface)
{
    constexpr double centreX = 44.5;
    constexpr double centreY = 40.5;
    constexpr double radius = 36.0;
    constexpr double corridorHalfWidth = 0.09;
    constexpr double nearTop = -0.42;
    constexpr double distanceBottom = -0.1;
    // Half-widths, as fractions of the radius, of the zones in the row at
    // height v (also a fraction of the radius, upwards from the centre).
    const auto chord = [](double v) { return std::sqrt(std::max(0.0, 1.0 - v * v)); };
    const auto distance = [&](double v) { return std::min(chord(v), 4.0 * (v - distanceBottom)); };
    const auto corridorAndNear = [&](double v) {
        return std::min(chord(v), corridorHalfWidth + std::max(0.0, 1.2 * (nearTop - v)));
    };
    const auto fillZone = [&](const QColor& color, auto halfWidth) {
        fillRows(
            surface, color, centreY - radius, centreY + radius,
            [&](double y) { return centreX - radius * halfWidth((y - centreY) / radius); },
            [&](double y) { return centreX + radius * halfWidth((y - centreY) / radius); });
    };

    // The zones, each painted over the one before: blurred everywhere, the
    // corridor and near zone, then the distance zone.
    fillZone(kLightGrey, chord);
    fillZone(kPaleGreen, corridorAndNear);
    fillZone(kPaleBlue, distance);

    // The lens edge.
    setPen(surface, kNavy, 1.5);
    surface.drawCircle(centreX, centreY, radius);

    // The markings: the fitting cross, the near circle and the two
    // engravings on the horizontal line.
    setPen(surface, Qt::black);
    constexpr double crossY = centreY + 6.0;
    surface.drawLine(centreX - 4.0, crossY, centreX + 4.0, crossY);
    surface.drawLine(centreX, crossY - 4.0, centreX, crossY + 4.0);
    surface.drawCircle(centreX, centreY - 0.6 * radius, 5.0);
    setPen(surface, kGreen);
    surface.drawCircle(centreX - 0.6 * radius, centreY, 2.0);
    surface.drawCircle(centreX + 0.6 * radius, centreY, 2.0);
}

// The first word of the subject's heading; the second is always ANALYSIS.
QString headingWord(MenuSubject subject)
{
    switch (subject) {
    case MenuSubject::optical:
        return QStringLiteral("OPTICAL");
    case MenuSubject::spectral:
        return QStringLiteral("SPECTRAL");
    case MenuSubject::prescription:
        return QStringLiteral("PRESCRIPTION");
    case MenuSubject::geometrical:
        return QStringLiteral("GEOMETRICAL");
    case MenuSubject::tscherning:
        return QStringLiteral("TSCHERNING");
    case MenuSubject::progressive:
        break;
    }
    return QStringLiteral("PROGRESSIVE");
}

void drawSubject(PlotSurface& surface, MenuSubject subject)
{
    switch (subject) {
    case MenuSubject::optical:
        drawOptical(surface);
        return;
    case MenuSubject::spectral:
        drawSpectral(surface);
        return;
    case MenuSubject::prescription:
        drawPrescription(surface);
        return;
    case MenuSubject::geometrical:
        drawGeometrical(surface);
        return;
    case MenuSubject::tscherning:
        drawTscherning(surface);
        return;
    case MenuSubject::progressive:
        drawProgressive(surface);
        return;
    }
}

}  // namespace

QImage menuPicture(MenuSubject subject)
{
    // The drawing, on an oversampled surface of the same user units.
    PlotSurface drawing;
    drawing.setFixedSize(kWidth * kOversampling, kHeight * kOversampling);
    drawing.clear();
    drawing.setScale(0.0, kHeight, kWidth, 0.0);
    drawSubject(drawing, subject);

    // The picture: the drawing scaled down, then the heading on two lines
    // centred vertically.
    PlotSurface picture;
    picture.setFixedSize(kWidth, kHeight);
    picture.clear();
    picture.setScale(0.0, kHeight, kWidth, 0.0);
    picture.paintPicture(drawing.image());
    // The heading's face is sized in pixels, so it fits at any screen resolution.
    QFont font = interfaceFont(kHeadingPixels * 0.75, true);
    font.setPixelSize(kHeadingPixels);
    picture.setFont(font);
    picture.setPenColor(Qt::black);
    const double lineHeight = picture.textHeight(QStringLiteral("ANALYSIS"));
    const double top = kHeight / 2.0 + lineHeight;
    picture.drawText(kHeadingLeft, top, headingWord(subject));
    picture.drawText(kHeadingLeft, top - lineHeight, QStringLiteral("ANALYSIS"));
    return picture.image().copy();
}

}  // namespace kavenda
