#!/usr/bin/env python3
"""Writes the inputs of kavenda-calc's batch measurements: a jobs file of N
spectacle jobs and a user filter file of N measured spectra, each value
drawn from its input's own range; the generator starts from a fixed state,
so every run writes the same files. With --bad, files of N records that
each give no result instead: jobs rows of the wrong cell count and with a
number that is not one, spectra with an index out of range.
    make_cli_batches.py N OUT_DIR        ->  OUT_DIR/jobs_N.csv, OUT_DIR/spectra_N.csv
    make_cli_batches.py --bad N OUT_DIR  ->  OUT_DIR/bad_jobs_N.csv, OUT_DIR/bad_spectra_N.csv"""
import os
import random
import sys

bad = sys.argv[1] == "--bad"
count, out = int(sys.argv[1 + bad]), sys.argv[2 + bad]
# Any fixed state will do; this one keeps the published figures repeatable.
rng = random.Random(5381)
frames = ["Round Oval PRO Frame", "Basic Oval Frame", "0", "1", "2"]
materials = ["CR-39 Plastic", "Polycarbonate", "Trivex Plastic", "MR-7 1.67 Plastic"]


def quarter(low, high):
    return "%+.2f" % (rng.randint(int(low * 4), int(high * 4)) / 4)


jobs_header = ("rt-sphere,rt-cylinder,rt-axis,rt-add,lt-sphere,lt-cylinder,lt-axis,lt-add,"
               "frame-panto,frame-wrap,frame,material\n")
spectra_header = "Name,Index,Abbe,Density," + ",".join(str(w) for w in range(280, 781, 5)) + "\n"
os.makedirs(out, exist_ok=True)

if bad:
    with open(os.path.join(out, "bad_jobs_%d.csv" % count), "w") as jobs:
        jobs.write(jobs_header)
        for n in range(count):
            jobs.write("x,,,,,,,,,,,\n" if n % 4 == 3 else "x\n")
    with open(os.path.join(out, "bad_spectra_%d.csv" % count), "w") as spectra:
        spectra.write(spectra_header)
        for n in range(count):
            spectra.write("L%d,3,58,1.3,%s\n" % (n, ",".join(["0"] * 101)))
    sys.exit(0)

with open(os.path.join(out, "jobs_%d.csv" % count), "w") as jobs:
    jobs.write(jobs_header)
    for _ in range(count):
        add = quarter(0, 3) if rng.random() < 0.4 else ""
        jobs.write(",".join([quarter(-8, 6), quarter(-3, 0), str(rng.randint(1, 180)), add,
                             quarter(-8, 6), quarter(-3, 0), str(rng.randint(1, 180)), add,
                             str(rng.randint(0, 14)), str(rng.randint(0, 15)),
                             rng.choice(frames), rng.choice(materials)]) + "\n")

with open(os.path.join(out, "spectra_%d.csv" % count), "w") as spectra:
    spectra.write(spectra_header)
    for i in range(count):
        level = rng.randint(5, 92)
        edge = rng.randint(0, 20)
        values = ["0" if k < edge else str(level) for k in range(101)]
        spectra.write("L%d,1.5,58,1.3,%s\n" % (i, ",".join(values)))
