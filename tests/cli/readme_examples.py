#!/usr/bin/env python3
"""Runs every kavenda-calc example of the README and compares its output
with the README's text. An example is an indented "$ " line; the indented
lines after it, up to the next unindented text, are its output. A line "..."
stands for any number of lines, and a line ending in " ..." for a line that
goes on. Each example runs with bash in a scratch copy of examples/, with the
built kavenda-calc first on the PATH.
    readme_examples.py README.md EXAMPLES_DIR BIN_DIR"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

readme, examples, bin_dir = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
INDENT = "    "


def parse(text):
    found, current = [], None
    for line in text.splitlines():
        if line.startswith(INDENT + "$ "):
            current = (line[len(INDENT) + 2:], [])
            found.append(current)
        elif current and (line.startswith(INDENT) or not line.strip()):
            current[1].append(line[len(INDENT):])
        else:
            current = None
    return [(command, strip_blank_end(lines)) for command, lines in found if "kavenda-calc" in command]


def strip_blank_end(lines):
    while lines and not lines[-1].strip():
        lines = lines[:-1]
    return lines


def matches(expected, actual):
    """Whether the actual lines read as the expected ones, with "..." gaps."""
    if not expected:
        return not actual
    first, rest = expected[0], expected[1:]
    if first.strip() == "...":
        return any(matches(rest, actual[i:]) for i in range(len(actual) + 1))
    if not actual:
        return False
    if first.endswith(" ..."):
        same = actual[0].startswith(first[:-4]) and len(actual[0]) > len(first) - 4
    else:
        same = actual[0] == first
    return same and matches(rest, actual[1:])


examples_run = parse(open(readme, encoding="utf-8").read())
failures = 0
with tempfile.TemporaryDirectory() as scratch:
    work = os.path.join(scratch, "examples")
    shutil.copytree(examples, work)
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
    for command, expected in examples_run:
        run = subprocess.run(["bash", "-c", command], cwd=work, env=env, capture_output=True, text=True)
        actual = strip_blank_end(run.stdout.splitlines())
        if matches(expected, actual):
            print("ok   $ " + command)
            continue
        failures += 1
        print("FAIL $ " + command)
        print("  expected:\n    " + "\n    ".join(expected))
        print("  got:\n    " + "\n    ".join(actual))
        if run.stderr:
            print("  error output:\n    " + run.stderr.replace("\n", "\n    "))
print("%d examples, %d failed" % (len(examples_run), failures))
sys.exit(1 if failures or not examples_run else 0)
