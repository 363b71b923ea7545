/*
 * Tests whether text extents and boxes overlap, and finds a position or a choice of place that
 * keeps a text clear of one already drawn.
 */
#include "ui/text_placement.h"

namespace kavenda {
namespace {

bool inside(Extent e, Extent within)
{
    // Shared ends count as inside.
    return within.low <= e.low && e.high <= within.high;
}

}  // namespace

bool overlaps(Extent a, Extent b)
{
    // Strict comparisons, so [0,1] and [1,2] do not overlap.
    return a.low < b.high && b.low < a.high;
}

bool overlaps(const TextBox& a, const TextBox& b)
{
    return overlaps(a.x, b.x) && overlaps(a.y, b.y);
}

double nudgeAlongLine(Extent text, Extent taken, double gap, Extent within)
{
    if (!overlaps(text, taken))
        return text.low;
    const double width = text.high - text.low;
    const double above = taken.high + gap;
    const double below = taken.low - gap - width;
    // Centres are compared as doubled sums to avoid dividing. Equal centres choose the high side.
    const bool highSide = text.low + text.high >= taken.low + taken.high;
    const double preferred = highSide ? above : below;
    const double other = highSide ? below : above;
    // With text [4,6], taken [5,8] and gap 1, the text's centre 5 lies below 6.5, so below = 5 - 1
    // - 2 = 2. If within is [3,20], then [2,4] leaves it while [9,11] fits, and the result is 9.
    // When neither side fits, the preferred side is kept.
    if (!inside({preferred, preferred + width}, within) && inside({other, other + width}, within))
        return other;
    return preferred;
}

std::size_t firstClearPlace(std::span<const TextBox> places, const TextBox& taken)
{
    for (std::size_t i = 0; i < places.size(); ++i)
        if (!overlaps(places[i], taken))
            return i;
    // An empty span also gives 0.
    return 0;
}

}  // namespace kavenda
