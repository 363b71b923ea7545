#!/usr/bin/env python3
"""CPU time of the whole process from start to the first paint of each window.

Runs `kavenda --exit-after-first-paint=WINDOW` repeatedly for the main menu
and every analysis window and prints, per window, the median and the least
user + system CPU time of the process, in ms: up to the first paint, as the
program reports it on standard error, and up to its exit (from wait4's
resource usage), which adds closing the windows and unloading Qt.

    bench/first_paint.py [path/to/kavenda] [runs]

The platform is offscreen unless QT_QPA_PLATFORM says otherwise. When
kavenda_first_paint_floor lies beside kavenda, it is timed the same way as
the floor under these figures: an empty window, and one with a line of text.
"""
import os
import re
import statistics
import subprocess
import sys

WINDOWS = ["menu", "optical", "spectral", "prescription", "geometrical", "tscherning", "progressive"]


REPORT = re.compile(r"^first paint after ([0-9.]+) ms of CPU$", re.MULTILINE)


def cpu_ms(command):
    """CPU ms to the first paint and to the exit of one run."""
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    process = subprocess.Popen(command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    report = process.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(process.pid, 0)
    painted = REPORT.search(report)
    if os.waitstatus_to_exitcode(status) != 0 or not painted:
        sys.exit(" ".join(command) + " failed")
    return float(painted.group(1)), 1000.0 * (usage.ru_utime + usage.ru_stime)


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bin/kavenda"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    commands = [(window, [program, "--exit-after-first-paint=" + window]) for window in WINDOWS]
    floor = os.path.join(os.path.dirname(program), "kavenda_first_paint_floor")
    if os.path.exists(floor):
        commands += [("floor", [floor]), ("floor + text", [floor, "--label"])]
    print(f"{'':<14}{'to first paint':>22}{'to exit':>22}   ({runs} runs each)")
    print(f"{'window':<14}" + f"{'median ms':>12}{'least ms':>10}" * 2)
    for name, command in commands:
        painted, ended = zip(*(cpu_ms(command) for _ in range(runs)))
        print(f"{name:<14}" + "".join(f"{statistics.median(times):>12.1f}{min(times):>10.1f}"
                                      for times in (painted, ended)))


if __name__ == "__main__":
    main()
