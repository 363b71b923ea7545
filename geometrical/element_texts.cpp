/*
 * Turns an element's calculated values into panel and legend texts. Lengths arrive in metres and
 * show as signed millimetres unless they exceed 5 m either way, when a fixed word replaces them.
 */
#include "geometrical/element_texts.h"

#include "common/format_value.h"

#include <cmath>

namespace kavenda {
namespace {

// Beyond this a length no longer fits the diagram and is shown as unbounded (m).
constexpr double kUnboundedLength = 5.0;
constexpr double kMillimetresPerMetre = 1000.0;

std::string lengthText(double metres, const char* unboundedText)
{
    if (std::fabs(metres) > kUnboundedLength)
        return unboundedText;
    // 0.0123 m becomes 12.3 mm before it is formatted.
    return formatValue(kMillimetresPerMetre * metres, "+0.0;-0.0");
}

}  // namespace

std::string elementCaption(ElementType type)
{
    switch (type) {
    case ElementType::mirror:
        return "Mirror Element";
    case ElementType::surface:
        return "Surface Element";
    case ElementType::lens:
        // A lens, or any value outside the listed cases, falls through to the lens caption.
        break;
    }
    return "Lens Element";
}

ElementPanel elementPanel(const OpticalElement& element)
{
    return {
        elementCaption(element.type),
        formatValue(element.equivalentPower, "+0.00;-0.00"),
        lengthText(element.firstPrincipalPoint, "Infinity"),
        lengthText(element.secondPrincipalPoint, "Infinity"),
        lengthText(element.frontRadius, "Infinite"),
        formatValue(element.thickness, "0.0"),
    };
}

std::string magnificationText(const ElementImage& image)
{
    // The test is on the image distance, not the magnification, so a distant image shows dashes.
    if (std::fabs(image.imageDistance) > kUnboundedLength)
        return "---";
    return formatValue(image.magnification, "0.0%");
}

}  // namespace kavenda
