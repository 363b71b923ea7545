#!/usr/bin/env python3
"""Writes kavenda.dat, the lens filter library of the spectral window.

Every filter is modelled, not measured: a clear material (the light lost at
its two bare surfaces, its UV absorption edge, a slight absorption tail in
the violet for some high-index materials) multiplied by the internal
transmittance of its dyes, 10^(-c * OD(lambda)) by the Beer-Lambert law. The
optical density OD of each dye mix is a sum of broad absorption bands; its
concentration c is found by bisection so that the luminous transmittance
under D65 (CIE 1931 observer, as the program computes it) meets the target
of the tint. So the grey, brown and green sun tints of ISO 8980 categories
0 to 4 are one dye mix each at five concentrations, and each photochromic
lens is one clear lens with its activated dyes switched off (faded) or on
(activated), stored as two neighbouring entries that point at each other.

Usage:
  python3 make_kavenda_dat.py [--scramble] [output]    (default ../kavenda.dat)

--scramble stores every numeric field scrambled (the form the reader's
unscrambleField undoes); the default stores them plainly. A summary of each
filter (luminous transmittance, category, 2 % UV cut-off) goes to stdout.

To add a filter, add a line to FILTERS below (or a pair to PHOTOCHROMICS)
and run the script again.
"""
import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WAVELENGTHS = [280 + 5 * i for i in range(101)]           # nm, the file's grid
VISIBLE = [380 + 5 * k for k in range(81)]                 # nm, the colorimetry grid

# The reader's scramble offset (spectral/unscramble_field.h, kScrambleOffset).
SCRAMBLE_OFFSET = 23


def read_luminous_weights():
    """y-bar(lambda) * S_D65(lambda) on the visible grid, from the CIE tables."""
    with open(os.path.join(HERE, "cie", "cie1931_2deg_cmf.csv"), newline="") as f:
        ybar = [float(r["ybar"]) for r in csv.DictReader(f)]
    with open(os.path.join(HERE, "cie", "illuminants_spd.csv"), newline="") as f:
        d65 = [float(r["D65"]) for r in csv.DictReader(f)]
    return [y * s for y, s in zip(ybar, d65)]


LUMINOUS = read_luminous_weights()


def luminous_percent(transmittance):
    """Luminous transmittance under D65 in percent, as the program sums it."""
    passed = sum(w * transmittance[k + 20] for k, w in enumerate(LUMINOUS))
    return 100.0 * passed / sum(LUMINOUS)


def category(tv):
    for above, up_to, name in ((80, 100, "0"), (43, 80, "1"), (18, 43, "2"), (8, 18, "3"), (3, 8, "4")):
        if above < tv <= up_to:
            return name
    return "NA"


def uv_cutoff(transmittance):
    i = next((i for i in range(100) if transmittance[i] > 0.02), 100)
    if 0 < i < 100:
        below = transmittance[i - 1]
        return WAVELENGTHS[i - 1] + 5 * (0.02 - below) / (transmittance[i] - below)
    return WAVELENGTHS[i]


# ---- spectral building blocks ------------------------------------------------

def rising_edge(lam, half_at, width):
    """A smooth absorption edge: 0 well below half_at (nm), 1 well above."""
    return 1.0 / (1.0 + math.exp(-(lam - half_at) / width))


def band(lam, centre, width):
    """A Gaussian absorption band of unit peak (centre and width in nm)."""
    return math.exp(-0.5 * ((lam - centre) / width) ** 2)


def surfaces(n):
    """Transmittance of the two bare surfaces with all multiple reflections."""
    return 2.0 * n / (n * n + 1.0)


class Material:
    """A clear lens material: nd, Abbe value, density (g/cm3), the half point
    and width of its UV absorption edge, and an optional violet tail (optical
    density at 400 nm falling off towards longer wavelengths)."""

    def __init__(self, nd, abbe, density, uv_half, uv_width, violet_tail=0.0):
        self.nd, self.abbe, self.density = nd, abbe, density
        self.uv_half, self.uv_width, self.violet_tail = uv_half, uv_width, violet_tail

    def transmittance(self, lam):
        tail = self.violet_tail * math.exp(-(lam - 400.0) / 25.0) if lam > 400 else self.violet_tail
        return surfaces(self.nd) * rising_edge(lam, self.uv_half, self.uv_width) * 10 ** (-tail)

    def with_uv_absorber(self, uv_half, uv_width=2.5):
        """The same material with a UV absorber that moves its edge to uv_half."""
        return Material(self.nd, self.abbe, self.density, uv_half, uv_width, self.violet_tail)


CR39 = Material(1.499, 58, 1.32, 375, 5, violet_tail=0.01)
POLYCARBONATE = Material(1.586, 30, 1.20, 390, 2.5, violet_tail=0.02)
TRIVEX = Material(1.527, 44, 1.11, 400, 2, violet_tail=0.01)
MR8 = Material(1.592, 41, 1.30, 402, 2.5, violet_tail=0.02)
MR7 = Material(1.658, 32, 1.35, 405, 2.5, violet_tail=0.03)
MR174 = Material(1.732, 33, 1.47, 409, 3, violet_tail=0.06)
CROWN = Material(1.523, 59, 2.54, 308, 5)
GLASS16 = Material(1.601, 44, 2.67, 325, 6)
GLASS17 = Material(1.701, 39, 3.20, 340, 6)
GLASS19 = Material(1.886, 31, 4.02, 370, 7, violet_tail=0.05)

# Sun lenses are dyed CR-39 with a UV absorber: UV400.
SUN_BASE = CR39.with_uv_absorber(402)


# ---- dye mixes: optical density per unit concentration -----------------------

def neutral_grey(lam):
    # Flat through the visible with the slight humps of a three-dye blend;
    # grey dyes let the deep red and near infrared through.
    od = 1.0 + 0.08 * band(lam, 460, 40) + 0.12 * band(lam, 590, 45)
    return od * (1.0 - 0.75 * rising_edge(lam, 705, 18))


def brown(lam):
    # Strongest in the violet and blue, falling off steadily towards the red.
    return 0.9 * band(lam, 410, 110) + 0.35 * band(lam, 540, 80) + 0.35 * (1.0 - rising_edge(lam, 720, 25))


def green(lam):
    # Transmits most near 530 to 560 nm; absorbs the blue and, like iron-bearing
    # green glass, the red and near infrared.
    return 0.7 + 0.45 * band(lam, 440, 45) + 0.9 * rising_edge(lam, 640, 22)


def yellow(lam):
    # A long-pass dye: absorbs below about 480 nm.
    return 2.2 * (1.0 - rising_edge(lam, 478, 7))


def amber(lam):
    return 2.5 * (1.0 - rising_edge(lam, 512, 7)) + 0.05


def rose(lam):
    return 0.08 + band(lam, 530, 35)


def blue(lam):
    return 0.15 + band(lam, 600, 55) + 0.5 * band(lam, 665, 40)


def welding_green(lam):
    # Welding glass: deep green, with strong blue and infrared absorption.
    return 1.0 + 1.6 * band(lam, 420, 45) + 2.5 * rising_edge(lam, 650, 25)


def violet_absorber(centre, width):
    """A blue-light filter dye: one band just above the UV edge."""
    return lambda lam: band(lam, centre, width)


def photochromic_grey(lam):
    # Activated naphthopyran blend: bands in the blue, the orange and the red
    # that add to grey; the near infrared passes.
    return band(lam, 470, 45) + 0.8 * band(lam, 585, 50) + 0.55 * band(lam, 665, 40) + 0.3


def photochromic_brown(lam):
    return 1.2 * band(lam, 450, 50) + 0.6 * band(lam, 560, 50) + 0.2


def polarizer(lam):
    """Transmittance of a polarising film for unpolarised light: half of the
    sum of the parallel and crossed transmittances. The film polarises well
    through the visible and leaks in the violet and beyond 700 nm."""
    parallel = 0.9 - 0.2 * (1.0 - rising_edge(lam, 430, 15))
    crossed = 0.002 + 0.35 * (1.0 - rising_edge(lam, 415, 10)) + 0.6 * rising_edge(lam, 725, 15)
    return 0.5 * (parallel + crossed)


def didymium(lam):
    # Neodymium-praseodymium glass: narrow bands, strongest at the sodium
    # flare near 585 nm that glassworkers need to cut.
    return (1.9 * band(lam, 585, 7) + 0.7 * band(lam, 527, 7) + 0.4 * band(lam, 445, 5)
            + 0.35 * band(lam, 683, 5) + 0.9 * band(lam, 745, 9))


# ---- filters -------------------------------------------------------------------

class Filter:
    def __init__(self, name, material, dye=None, target=None, extra=None, concentration=1.0):
        """A material, optionally with a dye mix set to a luminous target
        (percent under D65) or else at a given concentration, and an extra
        factor (a polarising film)."""
        self.name, self.material = name, material
        self.dye, self.target, self.extra = dye, target, extra
        self.concentration = concentration
        self.companion = 0

    def spectrum(self, concentration):
        values = []
        for lam in WAVELENGTHS:
            t = self.material.transmittance(lam)
            if self.extra:
                t *= self.extra(lam)
            if self.dye:
                t *= 10 ** (-concentration * self.dye(lam))
            values.append(t)
        return values

    def transmittance(self):
        if not (self.dye and self.target):
            return self.spectrum(self.concentration)
        low, high = 0.0, 20.0
        for _ in range(100):
            middle = 0.5 * (low + high)
            if luminous_percent(self.spectrum(middle)) > self.target:
                low = middle
            else:
                high = middle
        return self.spectrum(0.5 * (low + high))


# The luminous targets of the sun tints, one inside each ISO 8980 category.
SUN_CATEGORIES = [("0", 85), ("1", 60), ("2", 30), ("3", 13), ("4", 5.5)]


def sun_tints(colour, dye):
    return [Filter("%s Sun Tint, Category %s (%g%%)" % (colour, cat, target), SUN_BASE, dye, target)
            for cat, target in SUN_CATEGORIES]


def photochromic(name, material, dye, faded, activated):
    """A photochromic lens as its faded and activated entries."""
    pair = [Filter(name + " (Faded)", material, dye, faded),
            Filter(name + " (Activated)", material, dye, activated)]
    pair[0].companion, pair[1].companion = 1, -1
    return pair


FILTERS = (
    [
        Filter("CR-39 Plastic, Clear", CR39),
        Filter("Polycarbonate, Clear", POLYCARBONATE),
        Filter("Trivex Plastic, Clear", TRIVEX),
        Filter("MR-8 1.6 Plastic, Clear", MR8),
        Filter("MR-7 1.67 Plastic, Clear", MR7),
        Filter("MR-174 1.74 Plastic, Clear", MR174),
        Filter("Crown Glass, Clear", CROWN),
        Filter("Schott 1.6 Glass, Clear", GLASS16),
        Filter("Schott 1.7 Glass, Clear", GLASS17),
        Filter("Schott 1.9 Glass, Clear", GLASS19),
        Filter("Blue Light Filter, CR-39 Clear", CR39.with_uv_absorber(404, 3), violet_absorber(412, 14),
               concentration=0.3),
        Filter("Blue Light Filter, 1.6 Clear", MR8.with_uv_absorber(406, 3), violet_absorber(418, 16),
               concentration=0.35),
        Filter("Blue Light Filter, 1.67 Clear", MR7.with_uv_absorber(408, 3), violet_absorber(422, 18),
               concentration=0.4),
    ]
    + sun_tints("Grey", neutral_grey)
    + sun_tints("Brown", brown)
    + sun_tints("Green", green)
    + photochromic("Photochromic Grey, CR-39", SUN_BASE, photochromic_grey, 87, 14)
    + photochromic("Photochromic Brown, CR-39", SUN_BASE, photochromic_brown, 84, 19)
    + photochromic("Photochromic Grey, Polycarbonate", POLYCARBONATE, photochromic_grey, 86, 12)
    + [
        Filter("Yellow Contrast Tint", SUN_BASE, yellow, 83),
        Filter("Amber Driving Tint", SUN_BASE, amber, 55),
        Filter("Rose Fashion Tint", SUN_BASE, rose, 70),
        Filter("Blue Fashion Tint", SUN_BASE, blue, 50),
        Filter("Polarized Grey, Category 3 (12%)", SUN_BASE, neutral_grey, 12, extra=polarizer),
        Filter("Didymium Glass, Glassworking", CROWN, didymium, 70),
        Filter("Green Welding Filter, Shade 5", GLASS16.with_uv_absorber(400, 3), welding_green, 1.93),
    ]
)


# ---- writing --------------------------------------------------------------------

def plain(value):
    """A fraction to five decimals, without trailing zeros."""
    text = "%.5f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def scramble(text):
    """The stored form that the reader's unscrambleField turns back into text."""
    return "".join(chr((ord(c) + SCRAMBLE_OFFSET) ^ p) for p, c in enumerate(text, start=1))


def record_lines(f, transmittance, encode):
    head = ['"%s"' % f.name] + [encode(str(v)) for v in
                                (f.companion, f.material.nd, f.material.abbe, f.material.density)]
    lines = [",".join(head)]
    values = [encode(plain(t)) for t in transmittance]
    for start in range(0, len(values), 10):
        lines.append(",".join(values[start:start + 10]))
    return lines


def main(arguments):
    scrambled = "--scramble" in arguments
    rest = [a for a in arguments if a != "--scramble"]
    output = rest[0] if rest else os.path.join(HERE, "..", "kavenda.dat")
    encode = scramble if scrambled else (lambda text: text)

    lines = []
    print("%-42s %7s %4s %8s" % ("filter", "tv %", "cat", "cut-off"))
    for f in FILTERS:
        transmittance = f.transmittance()
        stored = [float(plain(t)) for t in transmittance]
        tv = luminous_percent(stored)
        print("%-42s %7.2f %4s %8.1f" % (f.name, tv, category(tv), uv_cutoff(stored)))
        lines += record_lines(f, transmittance, encode) + [""]
    with open(output, "w", newline="\r\n") as out:
        out.write("\n".join(lines))
    print("%d filters written to %s" % (len(FILTERS), output))


if __name__ == "__main__":
    main(sys.argv[1:])
