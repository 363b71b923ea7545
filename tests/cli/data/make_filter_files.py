#!/usr/bin/env python3
"""Writes the lens filter files of the filter command's tests.

filter_spectra.csv        fifty spectra in the user file format, as a lab's
                          spectrophotometer would export them: fractions with
                          four decimals and a little reading noise. Each is a
                          clear material (bare-surface reflection and its UV
                          absorption edge) times the internal transmittance of
                          a dye mix, 10^(-c * OD), OD a sum of absorption bands.
filter_window_cases.dat   data file of the test filters the spectral window's
                          own tests show (grey 50 %, a filter passing only blue
                          and red, one opaque in the visible, a warm tint).
filter_bad_records.csv    user file: two good records, three outside the
                          accepted ranges, a blank line, and a last record cut
                          short.
filter_opaque.csv         user file of one filter that passes no visible light.
filter_cut_short.dat      data file: two good records, then one cut short.
filter_unreadable.dat     data file whose first record has an empty density.
filter_header_780_0.csv   user file whose header ends in 780.0, not 780.
filter_empty.csv          nothing at all.
measured_fractions.csv    examples/measured.csv with every transmittance
                          written as a fraction: its per cent text with the
                          decimal point moved two places (73.34 -> 0.7334),
                          so both files hold the same numbers.

Usage: python3 make_filter_files.py   (writes beside this script)
"""
import csv
import io
import math
import os
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
WAVELENGTHS = [280 + 5 * i for i in range(101)]  # nm
HEADER = "Name,Index,Abbe,Density," + ",".join(str(w) for w in WAVELENGTHS)

# name, nd, Abbe value, density (g/cm3), UV edge (nm), edge width (nm)
MATERIALS = [
    ("CR-39", 1.499, 58, 1.32, 360, 4),
    ("Polycarbonate", 1.586, 30, 1.20, 383, 3),
    ("Trivex", 1.532, 45, 1.11, 388, 3),
    ("1.6 Plastic", 1.597, 41, 1.30, 392, 3),
    ("1.67 Plastic", 1.667, 32, 1.35, 395, 3),
]

# Dye mixes: absorption bands (centre nm, width nm, strength), so a mix's
# optical density at a wavelength is the sum of its Gaussian bands.
DYES = {
    "Grey": [(450, 120, 1.0), (560, 120, 1.05), (650, 120, 0.95)],
    "Brown": [(420, 90, 1.6), (500, 90, 1.1), (600, 120, 0.6)],
    "Green": [(430, 70, 1.2), (620, 90, 1.3), (700, 60, 0.8)],
    "Blue Block": [(410, 30, 1.8), (440, 25, 0.9)],
    "Amber": [(430, 45, 3.0), (480, 35, 1.5)],
    "Rose": [(540, 50, 0.7)],
}

# The dye concentrations of each mix, one filter per material and
# concentration: 5 materials x 10 = 50 spectra.
CONCENTRATIONS = [
    ("Grey", 0.1), ("Grey", 0.35), ("Grey", 0.6),
    ("Brown", 0.3), ("Brown", 0.8),
    ("Green", 0.5),
    ("Blue Block", 0.4),
    ("Amber", 0.5),
    ("Rose", 0.6),
    (None, 0.0),
]


def surfaces(nd):
    """Light kept after both bare surfaces, all interreflections counted."""
    r = ((nd - 1) / (nd + 1)) ** 2
    return 1 - 2 * r / (1 + r)


def density_of(dye, wavelength):
    return sum(s * math.exp(-(((wavelength - c) / w) ** 2)) for c, w, s in DYES[dye])


def noise(n, i):
    """A reproducible reading noise of at most 0.0015."""
    return 0.0015 * math.sin(12.9898 * (n + 1) + 78.233 * (i + 1))


def measured_spectrum(n, material, dye, concentration):
    _, nd, _, _, edge, width = material
    fractions = []
    for i, w in enumerate(WAVELENGTHS):
        uv = 1 / (1 + math.exp(-(w - edge) / width))
        dyed = 10 ** (-concentration * density_of(dye, w)) if dye else 1.0
        value = surfaces(nd) * uv * dyed
        # Noise only where light passes; a blocked band reads 0.
        value = min(1.0, max(0.0, value + (noise(n, i) if value > 0.005 else 0.0)))
        fractions.append(f"{value:.4f}")
    return fractions


def user_record(name, nd, abbe, density, values):
    return ",".join([f'"{name}"', str(nd), str(abbe), str(density)] + [str(v) for v in values])


def data_record(name, nd, abbe, density, values, companion=0):
    fields = [str(companion), str(nd), str(abbe), str(density)] + [str(v) for v in values]
    lines = [f'"{name}",' + ",".join(fields[:4])]
    for start in range(4, len(fields), 10):
        lines.append(",".join(fields[start:start + 10]))
    return "\n".join(lines) + "\n\n"


def write(name, text):
    with open(os.path.join(HERE, name), "w", newline="") as f:
        f.write(text)


def spectra_file():
    rows = [HEADER]
    n = 0
    for material in MATERIALS:
        for dye, concentration in CONCENTRATIONS:
            tint = f"{dye} {concentration:g}" if dye else "Clear"
            label, nd, abbe, density = material[:4]
            rows.append(user_record(f"Lab {n + 1:02d}, {label} {tint}", nd, abbe, density,
                                    measured_spectrum(n, material, dye, concentration)))
            n += 1
    return "\r\n".join(rows) + "\r\n"


def flat(value, **at):
    """A spectrum of one value, with others at the given wavelengths."""
    return [at.get(f"nm{w}", value) for w in WAVELENGTHS]


def where(rule):
    return [rule(w) for w in WAVELENGTHS]


def window_cases():
    # The constants of polycarbonate, as the window's test filters have.
    poly = (1.586, 30, 1.2)
    warm = where(lambda w: 0.35 if w < 560 else 0.5)
    warm[0] = 0.1
    return "".join([
        data_record("Grey 50%", *poly, flat(0.5)),
        data_record("Blue and Red", *poly, where(lambda w: 1 if w < 460 or w > 620 else 0)),
        data_record("Opaque in the Visible", *poly, where(lambda w: 0.5 if w < 380 else 0)),
        data_record("Warm Tint", *poly, warm),
    ])


def bad_records():
    good = flat(40)
    rows = [
        HEADER,
        user_record("Good Grey 40%", 1.5, 58, 1.32, good),
        user_record("Index 2.1", 2.1, 40, 3.0, good),
        user_record("Above 100%", 1.5, 58, 1.32, flat(40, nm550=120)),
        "",
        user_record("Good Brown", 1.586, 30, 1.2, where(lambda w: 20 if w < 500 else 35)),
        user_record("Density 5.5", 1.5, 58, 5.5, good),
        user_record("Cut Short", 1.5, 58, 1.32, good)[:300],
    ]
    return "\n".join(rows)


def fraction_twin():
    """examples/measured.csv in fractions, read and written by the csv module."""
    with open(os.path.join(HERE, "..", "..", "..", "examples", "measured.csv"), newline="") as f:
        rows = list(csv.reader(f))
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(rows[0])
    for row in rows[1:]:
        writer.writerow(row[:4] + [format(Decimal(v).scaleb(-2), "f") for v in row[4:]])
    return out.getvalue()


def main():
    write("filter_spectra.csv", spectra_file())
    write("filter_window_cases.dat", window_cases())
    write("filter_bad_records.csv", bad_records())
    write("filter_opaque.csv", HEADER + "\n"
          + user_record("Opaque", 1.5, 58, 1.32, where(lambda w: 50 if w < 380 else 0)) + "\n")
    clear = data_record("Clear 90%", 1.5, 58, 1.32, flat(0.9))
    write("filter_cut_short.dat", clear + data_record("Grey 40%", 1.586, 30, 1.2, flat(0.4))
          + data_record("Cut Short", 1.5, 58, 1.32, flat(0.9))[:200])
    write("filter_unreadable.dat", data_record("Empty Density", 1.5, 58, "", flat(0.9)) + clear)
    write("filter_header_780_0.csv", HEADER + ".0\n" + user_record("Clear", 1.5, 58, 1.32, flat(90)) + "\n")
    write("filter_empty.csv", "")
    write("measured_fractions.csv", fraction_twin())


if __name__ == "__main__":
    main()
