#!/usr/bin/env python3
"""Loads kavenda-calc's --table output in CSV with Python's csv module: each
must be one RFC 4180 table, a header row of distinct names and records of
the same width, with no comment or blank lines.
    csv_tables.py KAVENDA_CALC SOURCE_DIR"""
import csv
import io
import subprocess
import sys

calc, source = sys.argv[1], sys.argv[2]
data = source + "/tests/cli/data/"
jobs = ["prescription", "--jobs", data + "prescription_jobs.csv"]
spectra = ["filter", "--user", "--file", data + "filter_spectra.csv", "--wavelength", "550", "--spectra"]
cases = [
    (["lens", "--heights", "0:30:5"], "lens", 1),
    (["lens", "--heights", "0:30:5"], "rays", 7),
    (["tscherning", "--power", "-2", "--power", "2"], "frontCurves", 2),
    (["prescription"], "right", 1),
    (jobs, "jobs", None),
    (jobs, "eyes", None),
    (jobs, "summary", 1),
    (spectra, "filters", 50),
    (spectra, "wavelength", 50),
    (spectra, "spectra", 50 * 81),
    (["filter", "--user", "--file", data + "filter_bad_records.csv"], "errors", None),
    (["materials"], "materials", 20),
]
failures = 0
for words, table, count in cases:
    run = subprocess.run([calc] + words + ["--table", table, "--format", "csv"], capture_output=True, text=True)
    name = " ".join(words[:1] + ["--table", table])
    try:
        assert run.returncode in (0, 5), "exit status %d: %s" % (run.returncode, run.stderr)
        assert not run.stdout.startswith("#") and "\n\n" not in run.stdout, "a comment or a blank line"
        rows = list(csv.reader(io.StringIO(run.stdout, newline=""), strict=True))
        header, records = rows[0], rows[1:]
        assert len(set(header)) == len(header) and all(header), "header %r" % header
        assert records, "no record"
        assert all(len(r) == len(header) for r in records), "records of other widths"
        assert count is None or len(records) == count, "%d records, not %d" % (len(records), count)
        print("ok   %s: %d columns, %d records" % (name, len(header), len(records)))
    except (AssertionError, csv.Error, IndexError) as error:
        failures += 1
        print("FAIL %s: %s" % (name, error))
sys.exit(1 if failures else 0)
