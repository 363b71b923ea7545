#!/usr/bin/env python3
"""CPU time of the whole process from start to the first paint of each window.

Runs `kavenda --exit-after-first-paint=WINDOW` repeatedly for the main menu
and every analysis window and prints, per window, the median and the least
user + system CPU time of the process (from wait4's resource usage), in ms.

    bench/first_paint.py [path/to/kavenda] [runs]

The platform is offscreen unless QT_QPA_PLATFORM says otherwise. When
kavenda_first_paint_floor lies beside kavenda, it is timed the same way as
the floor under these figures: an empty window, and one with a line of text.
"""
import os
import statistics
import subprocess
import sys

WINDOWS = ["menu", "optical", "spectral", "prescription", "geometrical", "tscherning", "progressive"]


def cpu_ms(command):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    process = subprocess.Popen(command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(" ".join(command) + " failed")
    return 1000.0 * (usage.ru_utime + usage.ru_stime)


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bin/kavenda"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    commands = [(window, [program, "--exit-after-first-paint=" + window]) for window in WINDOWS]
    floor = os.path.join(os.path.dirname(program), "kavenda_first_paint_floor")
    if os.path.exists(floor):
        commands += [("floor", [floor]), ("floor + text", [floor, "--label"])]
    print(f"{'window':<14}{'median ms':>10}{'least ms':>10}   ({runs} runs each)")
    for name, command in commands:
        times = [cpu_ms(command) for _ in range(runs)]
        print(f"{name:<14}{statistics.median(times):>10.1f}{min(times):>10.1f}")


if __name__ == "__main__":
    main()
