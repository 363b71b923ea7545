#!/usr/bin/env python3
"""kavenda-calc on files of many malformed records, under a fixed limit on
its address space: a jobs file of every kind of bad row and a user filter
file of records out of range. Each run must end with the status of a batch
that gave nothing (6), say the first hundred records in full and count the
rest in one line, and list every record in its errors table and summary;
running out of memory under the limit aborts it instead.
    bad_rows_memory.py KAVENDA_CALC"""
import os
import re
import resource
import subprocess
import sys
import tempfile

CALC = sys.argv[1]
# The program needs under 8 MB of address space for any number of bad
# records; keeping each one, or its note, for the end took 0.3 KB a filter
# record and some 150 bytes a job row, and one row of a million commas
# 32 MB.
ADDRESS_SPACE = 32 * 1024 * 1024
FULL_NOTES = 100
NOTHING_STATUS = 6
JOB_HEADER = ("rt-sphere,rt-cylinder,rt-axis,rt-add,lt-sphere,lt-cylinder,lt-axis,lt-add,"
              "frame-panto,frame-wrap,frame,material\n")
SHORT_ROWS = 200000
BAD_NUMBERS = 10000
FILTER_RECORDS = 100000

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


def run(words, folder):
    """Runs the program under the limit; returns its status, its error
    stream, and the row count and last row of each CSV section."""
    err_path = os.path.join(folder, "stderr")
    with open(err_path, "wb") as err:
        process = subprocess.Popen([CALC] + words + ["--format", "csv"], stdout=subprocess.PIPE, stderr=err,
                                   preexec_fn=limited)
        sections = {}
        name = None
        for line in process.stdout:
            text = line.decode("utf-8", "replace").rstrip("\n")
            if text.startswith("# "):
                name = text[2:]
                sections[name] = [-1, ""]  # the header row is not counted
            elif text and name:
                sections[name][0] += 1
                sections[name][1] = text
        status = process.wait()
    with open(err_path, encoding="utf-8", errors="replace") as err:
        notes = err.read().splitlines()
    return status, notes, sections


def check_notes(label, notes, pattern, records, rest):
    check(len(notes) >= FULL_NOTES + 1, "%s: %d note lines" % (label, len(notes)))
    full = [line for line in notes if re.match(pattern, line)]
    check(len(full) == FULL_NOTES, "%s: %d notes in full, not %d" % (label, len(full), FULL_NOTES))
    expected = "... %d more %s, each listed in the errors table" % (records - FULL_NOTES, rest)
    check(expected in notes, "%s: no line '%s' in %s" % (label, expected, notes[FULL_NOTES:]))


def bad_jobs(folder):
    """Rows of the wrong cell count (one cell; a million empty ones), bad
    numbers, a number of a million digits, and a quote that never closes."""
    path = os.path.join(folder, "bad_jobs.csv")
    with open(path, "w") as jobs:
        jobs.write(JOB_HEADER)
        jobs.write("," * 1000000 + "\n")
        jobs.write("1" * 1000000 + "x" + "," * 11 + "\n")
        jobs.write("x\n" * SHORT_ROWS)
        jobs.write(("x" + "," * 11 + "\n") * BAD_NUMBERS)
        jobs.write('"' + "2" * 1000000 + "\n")
    rows = 3 + SHORT_ROWS + BAD_NUMBERS
    status, notes, sections = run(["prescription", "--jobs", path], folder)
    check(status == NOTHING_STATUS, "jobs: status %d, not %d; %s" % (status, NOTHING_STATUS, notes[-3:]))
    check_notes("jobs", notes, r"job \d+: ", rows, "jobs dropped or failed")
    check(notes[:1] == ["job 1: has 1000001 cells for the 12 columns of the header"], "jobs: %s" % notes[:1])
    check(sections.get("errors", [0])[0] == rows, "jobs: errors table %s" % sections.get("errors"))
    summary = sections.get("summary", [0, ""])[1]
    check(summary.endswith(",%d,0,%d,0" % (rows, rows)), "jobs: summary %s" % summary)


def bad_filters(folder):
    """A user file of records whose index is out of range, none of them
    rated."""
    path = os.path.join(folder, "bad_filters.csv")
    record = ",3,58,1.3," + ",".join(["0"] * 101) + "\n"
    with open(path, "w") as spectra:
        spectra.write("Name,Index,Abbe,Density," + ",".join(str(w) for w in range(280, 781, 5)) + "\n")
        for n in range(FILTER_RECORDS):
            spectra.write("R%d%s" % (n, record))
    status, notes, sections = run(["filter", "--user", "--file", path], folder)
    check(status == NOTHING_STATUS, "filters: status %d, not %d; %s" % (status, NOTHING_STATUS, notes[-3:]))
    check_notes("filters", notes, r"record \d+ \('R\d+'\): dropped: nd is 3, outside 1 to 2$", FILTER_RECORDS,
                "records dropped, failed or not read")
    check(notes[-1:] == ["'%s' holds %d records: 0 rated, %d dropped, 0 failed, 0 not read"
                         % (path, FILTER_RECORDS, FILTER_RECORDS)], "filters: %s" % notes[-1:])
    check(sections.get("errors", [0])[0] == FILTER_RECORDS, "filters: errors table %s" % sections.get("errors"))
    check(sections.get("summary", [0, ""])[1] == "%d,0,%d,0,0" % (FILTER_RECORDS, FILTER_RECORDS),
          "filters: summary %s" % sections.get("summary"))


with tempfile.TemporaryDirectory() as scratch:
    bad_jobs(scratch)
    bad_filters(scratch)
print("largest resident set: %d KB under an address space of %d KB"
      % (resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, ADDRESS_SPACE // 1024))
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
