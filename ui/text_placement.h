#pragma once

#include <cstddef>
#include <span>

namespace kavenda {

// Keeping a plot's texts clear of one another. Extents and boxes are in the
// plot's user units, taken from where a text is drawn and from
// PlotSurface::textWidth and textHeight.

// A stretch of one axis, from its lower to its higher end.
struct Extent {
    double low;
    double high;
};

// A rectangle of the plot as its stretches across and up.
struct TextBox {
    Extent x;
    Extent y;
};

// Whether two stretches (or boxes) share more than an edge.
bool overlaps(Extent a, Extent b);
bool overlaps(const TextBox& a, const TextBox& b);

// Where a text goes along its line so that it keeps `gap` clear of a text
// already there: its own low end when the two are clear, else the low end
// that puts it just past `taken` on the side its centre lies to (the high
// side on a tie), or just past the other end when that would leave `within`.
double nudgeAlongLine(Extent text, Extent taken, double gap, Extent within);

// The index of the first of the places, in order of preference, clear of
// `taken`; the first place when none is.
std::size_t firstClearPlace(std::span<const TextBox> places, const TextBox& taken);

}  // namespace kavenda
